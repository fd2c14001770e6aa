/*
 * Writes one staff record and what hangs on it as a single database change. The form is tested for
 * a row and a name before the transaction step starts; inside it come the staff number, the card
 * and stamps, release of the old bed, the staff row, the yearly tables, the new bed and last the
 * pay items. A step that fails returns false and stops the rest, while a refusal or an error text
 * travels out through two captured variables. Both stores are updated with their change flags
 * kept, and the flags are cleared only after the whole step has succeeded.
 */
#include "personnel/staff/rules/staff_save.h"

#include "personnel/staff/rules/bed_list.h"
#include "personnel/staff/rules/propagation.h"
#include "personnel/staff/rules/staff_rules.h"
#include "personnel/staff/rules/sub_records.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"

namespace pelmo::staffrec {

namespace {

/// Sets the item when its trimmed text differs, so an unchanged value is not written again.
void put(DataStore& ds, long row, const QString& column, const QString& value) {
    // The stored text is trimmed for the comparison, so "A01  " against "A01" leaves the item and
    // its status alone.
    if (ds.getItemString(row, column).trimmed() != value) ds.setItem(row, column, value);
}

/// The staff row inserted under the serial's numbering lock; the serial it got, or nullopt.
std::optional<Value> insertStaffRow(Transaction& tr, DataStore& form, long row) {
    QStringList names, marks;
    Values args;
    int slot = -1;
    // Columns without a database name, or neither updatable nor key, stay out of the statement.
    // slot counts only the columns kept: with ygbh, rylsh and ygxm kept in that order it is 1.
    for (const ViewColumn& c : form.definition()->columns) {
        if (!(c.updatable || c.key) || c.dbName.isEmpty()) continue;
        if (c.dbName == u"rylsh") slot = static_cast<int>(args.size());
        names << Transaction::ident(c.dbName);
        marks << QStringLiteral("?");
        args << form.getItem(row, c.name);
    }
    // Without a rylsh column there is no argument to receive the new serial, so nothing is
    // inserted.
    if (slot < 0) return std::nullopt;
    const QString sql = QStringLiteral("INSERT INTO rs_ygzl (%1) VALUES (%2)")
                            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The serial already in args at slot is provisional: the one that follows the greatest stored
    // serial takes its place.
    return insertWithNextNumber(
        tr, serialMaxSql(), {}, [](const Value& greatest) { return Value(nextSerial(greatest)); }, sql, args,
        slot);
}

}  // namespace

StaffSaveResult saveStaffRecord(Transaction& tr, DataStore& form, DataStore& payItems,
                                const StaffSaveRequest& request) {
    using Outcome = StaffSaveResult::Outcome;
    StaffSaveResult res;
    const long row = 1;
    if (form.rowCount() < row) {
        res.outcome = Outcome::NoRow;
        return res;
    }
    // Reads the form at the moment of the call, so the calls inside the step see what was put
    // there before them.
    auto get = [&](const char* column) {
        return form.getItemString(row, QString::fromLatin1(column)).trimmed();
    };
    res.rylsh = get("rylsh");
    const QString ygxm = get("ygxm");
    if (ygxm.isEmpty()) {
        res.outcome = Outcome::NameMissing;
        return res;
    }
    const QString today = datetext::date(request.now.date());
    const QString time = datetext::time(request.now.time());
    // The yearly tables get the identity as it stood when the confirm began (the card without brackets).
    StaffIdentity who{res.rylsh,   get("ygbh"), ygxm,        plainCard(get("ygkh")),
                      get("gsbh"), get("bmbh"), get("ksbh"), get("bzbh")};

    // Saved means "not refused" here. Only a taken number changes it, and after a failed step an
    // unchanged value is turned into Failed.
    Outcome refused = Outcome::Saved;
    QString why;
    const SaveOutcome saved = saveStep(tr, [&]() -> bool {
        // The staff number: numbered again when the offered one was kept, then tested for repeats,
        // both under the lock of the staff numbers, so a second workstation waits and then sees it.
        if (tr.lockKey(staffNumberMaxSql()) != 0) return false;
        QString ygbh = get("ygbh");
        // A number the clerk typed over the offer is kept as typed. If 12 was offered and left
        // alone while another workstation stored 12 and 13, the record moves on to the number
        // after 13.
        if (request.adding && !request.offeredNumber.isEmpty() && ygbh == request.offeredNumber) {
            const std::optional<Value> greatest = tr.selectValue(staffNumberMaxSql());
            // Code 100 is "no row found": numbering then starts from an empty value. An empty
            // result with another code is a failed read.
            if (!greatest && tr.sqlcode != 100) return false;
            ygbh = nextStaffNumber(greatest.value_or(Value()));
            put(form, row, QStringLiteral("ygbh"), ygbh);
        }
        // A modified record leaves itself out by its serial, or its own row would count as a
        // holder.
        const std::optional<long long> holders =
            inServiceHolders(tr, QStringLiteral("ygbh"), ygbh, request.adding ? QString() : res.rylsh);
        if (!holders) return false;
        if (*holders > 0) {
            refused = Outcome::NumberTaken;
            return false;
        }
        // The identity was gathered before the lock, so a number assigned since must be carried
        // over before the yearly tables are written.
        who.ygbh = ygbh;

        const CardCompletion card = completeCard(get("ygkh"), get("lgbz"), get("jbdwsj"), get("lgsj"), today);
        put(form, row, QStringLiteral("lgbz"), card.lgbz);
        put(form, row, QStringLiteral("jbdwsj"), card.jbdwsj);
        put(form, row, QStringLiteral("ygkh"), card.ygkh);
        put(form, row, QStringLiteral("lgsj"), card.lgsj);
        // Set without put's comparison, since the stamps belong to this save and not to what the
        // clerk changed.
        form.setItem(row, QStringLiteral("czrq"), today);
        form.setItem(row, QStringLiteral("czsj"), time);
        form.setItem(row, QStringLiteral("czy"), request.czy);

        // The old bed is read from the stored row because the form may already name the new one.
        // An empty name releases a bed; one that did not change is released here and taken again
        // below.
        if (!request.adding) {
            Values old;
            const long code = tr.selectInto(QStringLiteral("SELECT ssbh, cwbh FROM rs_ygzl WHERE rylsh = ?"),
                                            {res.rylsh}, old);
            if (code == -1) return false;
            if (code == 0 &&
                !beds::wf_dw_sscw(tr, old.value(0).toString(), old.value(1).toString(), QString(), &why))
                return false;
        }

        // A new row goes in by its own statement, as its serial is only settled under the
        // numbering lock; the form then receives that serial.
        if (request.adding) {
            const std::optional<Value> serial = insertStaffRow(tr, form, row);
            if (!serial) return false;
            res.rylsh = serial->toString();
            form.setItem(row, QStringLiteral("rylsh"), res.rylsh);
        } else if (form.update(false) != 1) {
            why = form.lastError();
            return false;
        }
        who.rylsh = res.rylsh;

        if (!wf_kq_update(tr, who, today, request.privileged, &why)) return false;
        if (!beds::wf_dw_sscw(tr, get("ssbh"), get("cwbh"), ygxm, &why)) return false;

        // The pay items of a new record were stamped with the offered serial, so the assigned one
        // is passed to replace it. A modified record passes none and its rows keep theirs.
        prepareSave(payItems, QStringLiteral("gzmc"), time, request.czy,
                    request.adding ? res.rylsh : QString());
        if (payItems.update(false) != 1) {
            why = payItems.lastError();
            return false;
        }
        return true;
    });
    if (saved) {
        // Cleared any earlier, the flags would make unsaved rows look stored after a rollback, and
        // a second confirm would not write them.
        form.resetUpdate();
        payItems.resetUpdate();
        res.outcome = Outcome::Saved;
        return res;
    }
    res.outcome = refused == Outcome::Saved ? Outcome::Failed : refused;
    // A reason noted by a step goes before the transaction's own error, which serves the steps
    // that note none, such as the lock.
    res.error = why.isEmpty() ? saved.error : why;
    return res;
}

}  // namespace pelmo::staffrec

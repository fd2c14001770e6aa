/*
 * Resolves typed text to a row of a lookup table with at most two SELECTs, the first by code and
 * the second by name. Each source is described by its table, columns and extra condition, and one
 * shared search builds the SQL from that description. The public lookups trim the text, run the
 * search and pick their results by column position, so the column order in the descriptions is
 * binding. A separate fixed table tells which staff form columns take such codes and from which
 * list.
 */
#include "personnel/staff/rules/lookups.h"

#include "runtime/db/transaction.h"

namespace pelmo::staffrec {

namespace {

struct Shape {
    const char* columns;  // code, name, further columns
    const char* table;
    const char* code;
    const char* name;
    const char* extra;  // further condition with its own markers ("" when none)
};

// Positions 0 and 1 of the columns must stay code and name, since lookup reads them by index.
// Further columns go behind them: lookupTeam reads 2 to 4 and shiftSwipes reads 2.
Shape shapeOf(Source s) {
    switch (s) {
        case Source::CodeList:
            return {"bm, mc", "rs_dmb", "bm", "mc", "lb = ? AND xm = ?"};
        // Both pay sources share one table and differ only in the value that extraArgs binds to
        // xhqz.
        case Source::PayItem:
        case Source::PayCategory:
            return {"jybh, jymc", "xt_jyxh", "jybh", "jymc", "xhqz = ?"};
        case Source::Department:
            return {"bmbh, bmmc", "rs_bmzl", "bmbh", "bmmc", ""};
        case Source::Section:
            return {"ksbh, ksmc", "rs_kszl", "ksbh", "ksmc", ""};
        case Source::Team:
            return {"bzbh, bzmc, ksbh, bmbh, gsbh", "rs_bzzl", "bzbh", "bzmc", ""};
        case Source::Shift:
            return {"bcbh, bcmc, dkcs", "kq_bcsj", "bcbh", "bcmc", ""};
    }
    return {};
}

// Gives one value for each marker in the extra condition of shapeOf, in the same order. Adding a
// marker there without a value here would shift the typed text onto the wrong marker.
Values extraArgs(Source s, const QString& list) {
    switch (s) {
        case Source::CodeList:
            return {QStringLiteral("人事"), list};
        case Source::PayItem:
            return {QStringLiteral("工资项目")};
        case Source::PayCategory:
            return {QStringLiteral("工资类别")};
        default:
            return {};
    }
}

/// The first row whose code is the text, else the first whose name is, in code order.
Values firstMatch(Transaction& tr, Source source, const QString& text, const QString& list) {
    const Shape sh = shapeOf(source);
    const QString extra = QString::fromLatin1(sh.extra);
    const QString code = QString::fromLatin1(sh.code);
    const QString name = QString::fromLatin1(sh.name);
    // The joining AND belongs to the prefix, so a source without an extra condition gets a bare
    // comparison after WHERE.
    const QString prefix = extra.isEmpty() ? QString() : extra + QStringLiteral(" AND ");
    const QString order = tr.dialect().orderText(code);
    const Values args = extraArgs(source, list);
    // All parts go into one arg call, which fills the template in a single pass; a percent sign
    // inside a part is not taken for a placeholder.
    const QString byCode = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5")
                               .arg(QString::fromLatin1(sh.columns), QString::fromLatin1(sh.table), prefix,
                                    tr.dialect().equalsIgnoreCase(code, QStringLiteral("?")), order);
    // The text is bound last because its comparison follows the extra condition. For a code list
    // the values are the group, the list name, then the text.
    QList<Values> rows = tr.selectAll(byCode, Values(args) << text);
    // The name is tried only after no code matched, so a text that is one entry's code and
    // another's name gives the first. Names are compared with a plain "=", without the case
    // handling used for codes.
    if (rows.isEmpty()) {
        const QString byName =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 = ? ORDER BY %5")
                .arg(QString::fromLatin1(sh.columns), QString::fromLatin1(sh.table), prefix, name, order);
        rows = tr.selectAll(byName, Values(args) << text);
    }
    return rows.isEmpty() ? Values() : rows.first();
}

}  // namespace

Found lookup(Transaction& tr, Source source, const QString& text, const QString& list) {
    Found f;
    const QString t = text.trimmed();
    if (t.isEmpty()) return f;
    const Values row = firstMatch(tr, source, t, list);
    if (row.isEmpty()) return f;
    f.found = true;
    f.code = row.value(0).toString();
    f.name = row.value(1).toString();
    return f;
}

TeamLineage lookupTeam(Transaction& tr, const QString& text) {
    TeamLineage l;
    const QString t = text.trimmed();
    if (t.isEmpty()) return l;
    const Values row = firstMatch(tr, Source::Team, t, QString());
    if (row.isEmpty()) return l;
    l.found = true;
    l.bzbh = row.value(0).toString();
    // Index 1, the team's name, is passed over; the indexes follow the Team columns in shapeOf.
    l.ksbh = row.value(2).toString();
    l.bmbh = row.value(3).toString();
    l.gsbh = row.value(4).toString();
    return l;
}

std::optional<long long> shiftSwipes(Transaction& tr, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const Values row = firstMatch(tr, Source::Shift, t, QString());
    // Text that is no number converts to 0 and so counts as no setting, like null or a negative
    // number.
    if (row.isEmpty() || row.value(2).isNull() || row.value(2).toInt() <= 0) return std::nullopt;
    return row.value(2).toInt();
}

const QList<FormCodeMember>& formCodeMembers() {
    // Built once on the first call and constant afterwards, which lets formCodeMember hand out
    // pointers into it.
    static const QList<FormCodeMember> members = [] {
        QList<FormCodeMember> m;
        auto list = [&](const char* column, const char* name, int width = 0) {
            m.append({QString::fromLatin1(column), Source::CodeList, QString::fromUtf8(name), width});
        };
        list("xb", "性别");
        list("mz", "民族", 2);
        list("jg", "籍贯");
        list("hyzk", "婚姻状况");
        list("zzmm", "政治面貌", 2);
        list("whcd", "文化程度", 2);
        list("sxzy", "专业");
        list("wyyz", "外语语种");
        list("wyjb", "外语语种");
        list("xw", "学位");
        list("gwgz", "岗位工种");
        list("jszc", "技术职称");
        list("xzzw", "职务名称", 2);
        // This is the one member outside the code lists; its list name stays empty because
        // extraArgs ignores it for pay categories.
        m.append({QStringLiteral("gzjb"), Source::PayCategory, QString(), 4});
        list("rylb", "人员类别");
        list("htlx", "合同类型");
        list("lgbz", "在职标志");
        list("hkxz", "户口性质");
        list("lgyy", "离职原因");
        return m;
    }();
    return members;
}

// The column name must match exactly, letter case included. Callers have to handle null, as
// columns such as dkcs are not in the table.
const FormCodeMember* formCodeMember(const QString& column) {
    for (const FormCodeMember& m : formCodeMembers())
        if (m.column == column) return &m;
    return nullptr;
}

}  // namespace pelmo::staffrec

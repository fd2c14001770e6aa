#pragma once

#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/punch_import.h"
#include "attendance/daily/rules/staff_filter.h"
#include "base/schema/table_set.h"
#include "runtime/core/period.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace pelmo {

class Transaction;

namespace kqdaily {

/// The years of a period's days, first to last; none when a bound carries no year. A mistyped start
/// reaches no further back than 50 years from the end.
QList<int> yearsOf(const QString& ksrq, const QString& jsrq);
/// The same of a period's dates; the last day's year alone when the period holds no day.
QList<int> yearsOf(const Period& period);
/// The daily table of a day ("20231231" -> "kq_rr2023", or "kq_kqrbb" of the fixed tables); empty for
/// a text that carries no year.
QString tableOfDay(const QString& kqrq, TableSet set = TableSet::Yearly);

/// Reads the lookups of the daily rules from the tables, for the days of a period: staff, shifts,
/// holidays, attendance items, the schedules of those days (each from its own year's table, or from the
/// fixed schedule table) and the registrations that cover any of them. nullptr when a look-up failed
/// (sqlcode -1, the reason in sqlerrtext): a run never goes on without what it could not read.
std::unique_ptr<MemoryLookups> readLookups(Transaction& tr, const Period& period,
                                           TableSet set = TableSet::Yearly);
/// The same for the days "yyyymmdd" of a row read as text; a text that is no day reads no schedule and no
/// registration.
std::unique_ptr<MemoryLookups> readLookups(Transaction& tr, const QString& first, const QString& last,
                                           TableSet set = TableSet::Yearly);

/// The daily rows of periods: the punch import and the judgements read them and write them back, each
/// run through the one save step (all of a run is written and committed, or nothing). Each day is read
/// from and written to its own year's table, or to the fixed tables (punches kq_kqkjl, daily rows
/// kq_kqrbb, schedules kq_kqpbb) whatever its year. An import holds the lock of the months it writes
/// from its first read to its commit, so workstations importing one period take turns.
class DailyStore {
public:
    explicit DailyStore(Transaction& tr, TableSet set = TableSet::Yearly) : m_tr(tr), m_set(set) {}

    /// Makes a yearly table when it is missing; false when it could not. Without one the store makes
    /// none, and a year whose table is missing has no rows.
    using TableCheck = std::function<bool(const QString& base, int year)>;
    void setTableCheck(TableCheck check) { m_tableCheck = std::move(check); }
    /// Told the number of each row judged and the number of rows.
    using Progress = std::function<void(long row, long count)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    /// Told the number of each punch placed by an import and the number of punches.
    void setImportProgress(Progress progress) { m_importProgress = std::move(progress); }
    /// The rules of the import (the standing window's unless told).
    void setImportRule(const ImportRule& rule) { m_rule = &rule; }

    /// A daily row changed by hand in a daily window since its last summary (its `sgxg` holds a mark).
    struct HandChanged {
        QString rylsh, kqrq, ygbh, ygxm;
        /// The mark, which the daily window that changed the row chose to name it by.
        QString mark;
    };
    /// What is done with rows changed by hand that a run would replace: replaced too, kept as they stand
    /// while every other row is summarised (a kept row is neither imported nor judged again, and keeps its
    /// mark), or the whole run given up.
    enum class HandAnswer { Replace, Keep, Cancel };
    /// Asked, with no lock held, before a summary or a judgement replaces rows changed by hand (the
    /// period's rows that go or that it writes, the row of the day before whose night a punch closes), in
    /// the order of their days; Cancel ends the run (Cancelled, nothing written). Without a question such
    /// rows are replaced unasked. A run that then finds further such rows asks about those.
    using HandChangedQuestion = std::function<HandAnswer(const QList<HandChanged>& rows)>;
    void setHandChangedQuestion(HandChangedQuestion question) { m_handQuestion = std::move(question); }
    /// A question about rows changed by hand that has two answers: true replaces them, false gives the run
    /// up.
    using HandChangedReplace = std::function<bool(const QList<HandChanged>& rows)>;

    struct Outcome {
        enum Kind { Done, Cancelled, NoPunches, Failed };
        enum Step { Import, Judgement };
        Kind kind = Done;
        Step step = Import;       // Failed: the step that failed
        bool rowChanged = false;  // Failed: a row changed by another workstation since it was read
        QString error;            // Failed: the database's reason
        long rows = 0;            // rows written (imported or judged)
        long removed = 0;
        long judged = 0;  // summarise(): the rows judged
        long kept = 0;    // rows changed by hand kept as they stand (HandAnswer::Keep)
        /// A staff member with punched days before the joining or after the leaving date: those days'
        /// rows are removed by the judgement with the others outside the employment.
        struct PunchedOutside {
            QString ygbh, ygxm;
            int days = 0;
        };
        QList<PunchedOutside> punchedOutside;  // in the order of their first such day
        /// A staff member of the import without a schedule row of a month of the period that others have
        /// one of: his days of that month are judged by his own shift.
        struct Unscheduled {
            QString ygbh, ygxm;
            QString month;  // "yyyymm"
        };
        QList<Unscheduled> unscheduled;  // by month, then staff serial
        /// The staff whose row of the day before the period the import wrote (a punch closed its night or
        /// evening there, in a row read from the tables or made for it): a summary judges those rows with
        /// the period's, by the same rule and with that day's own schedule. It is a day of the month
        /// before when the period starts on the 1st.
        QStringList closedBefore;
        /// The days of the period ("yyyymmdd", in order) whose rows a day's text import made and no summary
        /// has made since: summarised for the first time, without the question.
        QStringList textImported;
        /// The import found no punch in the period, though staff with a card were among those it seeded.
        bool unpunched = false;
        explicit operator bool() const { return kind == Done; }
    };

    /// The punch import of a period: a period without punches of the filtered staff is refused
    /// (NoPunches) when the import's rule says so; when the period has daily rows that a summary made (any
    /// but those of a day's text import, `textImported`), `again` is asked whether to summarise it again
    /// (no: Cancelled, nothing written); the earlier rows of the filtered staff go, one row is seeded for
    /// every in-service staff member of the filter and calendar day, and the punches of the filtered staff
    /// are placed, read from the punch table of each day's year. One change.
    /// A typed text in the filter is taken alone or with its other conditions as the import's rule says.
    /// The question is asked with no lock held; a run that then finds rows it was not asked about asks.
    Outcome importPunches(const Period& period, const StaffFilter& filter, const ImportRun& run,
                          const std::function<bool()>& again);

    /// A judgement of the daily rows of a period that the filter admits: each row is judged with the
    /// profile and written back to the table it was read from; a row of a day outside the staff member's
    /// employment is removed. A row that another workstation changed since it was read fails the run
    /// (rowChanged). Rows changed by hand that it would write or remove are asked about first (Cancel:
    /// Cancelled, nothing written; Keep: they stay as they stand, mark and all), and a row changed by hand
    /// that it writes loses its mark. One change.
    Outcome judge(const Profile& profile, const Period& period, const StaffFilter& filter);

    /// The import of a period and the judgement of its rows, and of the stored rows of the day before
    /// whose night or evening a punch of the period closed, as one change: when either fails, nothing of the
    /// run is kept and the period's rows stay as they were. `step` of a failure says which.
    Outcome summarise(const Period& period, const StaffFilter& importFilter, const StaffFilter& judgeFilter,
                      const Profile& profile, const ImportRun& run, const std::function<bool()>& again);

    /// A judgement of a period run inside the change an import has open, on the rows the import wrote;
    /// false when it failed, with the reason in `out.error` (and `out.rowChanged`). It may count what it
    /// judged in `out.judged`.
    using Judgement = std::function<bool(const Period& period, Outcome& out)>;
    /// The judgement of the rows the filter admits with a profile, as such a step, with the rows of the
    /// day before that the import closed.
    Judgement judgementOf(const Profile& profile, const StaffFilter& filter);
    /// The same with any judgement (none: the import alone).
    Outcome summarise(const Period& period, const StaffFilter& importFilter, const Judgement& judgement,
                      const ImportRun& run, const std::function<bool()>& again);

private:
    struct ImportWork;
    struct JudgeWork;
    /// The tables of the set of an attendance base for the years that exist, each once.
    QStringList existingTables(const QString& base, const QList<int>& years);
    QString tableOf(const QString& base, const QDate& day) const {
        return tableset::table(m_set, base, day.year());
    }
    /// Takes the lock of each month of the period, in order; false when refused.
    bool lockMonths(const Period& period);
    /// Whether the punch tables of the years hold a punch of the filtered staff in the period.
    bool hasPunches(const Period& period, const QList<int>& years, const StaffFilter& filter);
    /// Takes the lock of the period, reads what the import needs and works its rows out; false when it
    /// stops (Cancelled, NoPunches or Failed in `out`, rolled back).
    /// Rows changed by hand that the import would replace and that are not among `confirmed` (keys
    /// "rylsh|kqrq") stop it the same way, named in the work.
    /// Rows in `kept` stay as they stand: neither removed, nor written, nor judged.
    bool prepareImport(const Period& period, const StaffFilter& filter, const ImportRun& run,
                       const std::function<bool()>& again, const QSet<QString>& confirmed, ImportWork& work,
                       Outcome& out);
    /// The statements of a prepared import, inside the caller's change.
    bool writeImport(const ImportWork& work, Outcome& out);
    /// Reads and judges the period's rows; false when the read failed (reason in `out`).
    bool prepareJudgement(const Profile& profile, const Period& period, const StaffFilter& filter,
                          JudgeWork& work, Outcome& out);
    /// Judges the import's new rows of the period in memory, as the judgement would judge them read back;
    /// a row the judgement removes is not written. False when the look-ups could not be read.
    bool judgeNewRows(const Profile& profile, const Period& period, ImportWork& work, Outcome& out);
    /// Notes the rows changed by hand that the judgement writes or removes (the period's rows the filter
    /// admits); false when the read failed (reason in `out`).
    bool noteHandChanged(const Period& period, const StaffFilter& filter, JudgeWork& work, Outcome& out);
    /// Takes the rows changed by hand out of what a judgement writes: they stay as they stand.
    void keepHandChanged(JudgeWork& work, Outcome& out);
    /// The statements of a judgement, inside the caller's change.
    bool writeJudgement(const JudgeWork& work, Outcome& out);
    /// The import of a period and its judgement in one change under the period's lock. With
    /// `beforeWriting` the new rows are judged by that profile before they are written (the period's rows
    /// are all new); should the database refuse them, the run is made again in two steps.
    Outcome importAndJudge(const Period& period, const StaffFilter& importFilter, const Judgement& judgement,
                           const ImportRun& run, const std::function<bool()>& again,
                           const Profile* beforeWriting);
    static Outcome failed(Outcome out, Outcome::Step step, const QString& why);

    Transaction& m_tr;
    TableSet m_set;
    TableCheck m_tableCheck;
    Progress m_progress;
    Progress m_importProgress;
    const ImportRule* m_rule = &imports::kqrb();
    HandChangedQuestion m_handQuestion;
    /// The rows changed by hand the run in progress keeps as they stand ("rylsh|kqrq").
    QSet<QString> m_kept;
};

/// A daily row an import made (the values of dailyColumns()) judged by `profile` as a summary judges it,
/// read back from its table: the judged columns written into it, true; false when its day is no day of
/// the staff member's employment (outside his dates, or before the entry of one without a joining date,
/// holding nothing of his), and the row is not kept: a punched one is counted in `punchedOutside`.
bool judgeImportedRow(const Profile& profile, Values& row, const Lookups& lookups,
                      QList<DailyStore::Outcome::PunchedOutside>* punchedOutside = nullptr);

/// A row changed by hand as handChangedRows() finds it: the position of its table among the tables read,
/// and whether it is one of the rows asked about.
struct MarkedRow {
    DailyStore::HandChanged row;
    int table = 0;
    bool within = false;
};
/// The rows changed by hand (`sgxg` holds a mark) of the days `first` to `last` in the daily tables, in one
/// read, in the order of their days and staff serials; `within` tells those of the days from `withinFrom` on
/// that the condition `within` on the daily table's columns admits (its values in `withinBinds`; "" every
/// row). Empty, with the transaction's sqlcode -1, when the read failed.
QList<MarkedRow> handChangedRows(Transaction& tr, const QStringList& tables, const QString& first,
                                 const QString& last, const QString& withinFrom, const QString& within = {},
                                 const Values& withinBinds = {});

}  // namespace kqdaily
}  // namespace pelmo

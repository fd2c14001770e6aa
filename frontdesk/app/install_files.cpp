/*
 * Builds the attendance export workbook in memory and writes it into the working folder. Four rows
 * of 31 values and a list of merged ranges go to XlsxWriter in one call, and its failure reason
 * passes back through the caller's error pointer.
 */
#include "frontdesk/app/install_files.h"

#include "runtime/dataview/xlsx.h"

#include <QDir>
#include <QFileInfo>

namespace pelmo {

namespace {

bool writeAttendanceTemplate(const QString& path, QString* error) {
    static const char* const headings[] = {
        "部门", "部门名称", "员工编号", "姓名", "日期", "出勤", "补休",   "迟到早退", "旷工", "平加", "节加",
        "休加", "事假",     "病假",     "年假", "婚假", "产假", "公伤假", "丧假",     "停工", "班次"};
    static const char* const punches[] = {"第一次", "第二次", "第三次", "第四次", "第五次",
                                          "第六次", "第七次", "第八次", "第九次", "第十次"};
    // The 21 headings and 10 punch columns must add up to this, since the row vectors are indexed
    // without a check.
    constexpr int kColumns = 31;
    Values title(kColumns), upper(kColumns), lower(kColumns);
    title[0] = QStringLiteral("考勤结果");
    QList<XlsxWriter::Merge> merges{{2, 1, 2, kColumns}};
    int c = 0;
    for (const char* h : headings) {
        upper[c] = QString::fromUtf8(h);
        ++c;
        // Values count from 0 but merged cells from 1: the increment comes first, so the first
        // heading, at index 0, merges rows 3 and 4 of column 1.
        merges.append({3, c, 4, c});
    }
    upper[c] = QStringLiteral("刷卡记录");
    // Here c is 21, so the group heading spans columns 22 to 31 of row 3, over the punch names in
    // row 4.
    merges.append({3, c + 1, 3, kColumns});
    for (const char* p : punches) lower[c++] = QString::fromUtf8(p);
    return XlsxWriter::write(path, QStringLiteral("sheet1"), {Values(kColumns), title, upper, lower}, 4,
                             merges, error);
}

}  // namespace

bool installFiles(const QString& dir, QStringList* lines, QString* error) {
    const QString path = QDir(dir).filePath(QStringLiteral("kqdat.xlsx"));
    // Returns before any line is added, so a repeated run reports nothing written.
    if (QFileInfo::exists(path)) return true;
    if (!writeAttendanceTemplate(path, error)) return false;
    if (lines) *lines << QStringLiteral("attendance export template written: %1").arg(path);
    return true;
}

}  // namespace pelmo

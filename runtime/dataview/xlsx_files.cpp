// The entry of libpelmoxlsx: zip parts and new workbooks, for xlsxFiles().
#include "runtime/dataview/xlsx_files.h"

#include "runtime/core/gbk.h"
#include "runtime/core/heldfiles.h"
#include "runtime/core/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <system_error>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

namespace pelmo {

namespace {

/// A file of the temporary folder that a library writes by its name, then put in place of the file asked
/// for in one checked write (saveFile()): the library's own writes never meet the user's file, so a
/// failure leaves that as it was.
class Staging {
public:
    // QTemporaryFile::open() creates the file under a unique name, and close() leaves it there.
    // The file is removed when the Staging object is destroyed, so each return path of the two
    // writers below cleans up without code of its own.
    bool open(const QString& path, QString* error) {
        if (!m_file.open()) {
            if (error) *error = notWrittenMessage(path, m_file.errorString());
            return false;
        }
        m_file.close();  // the library opens it by its name
        return true;
    }
    QByteArray name() const { return QFile::encodeName(m_file.fileName()); }
    /// The library failed: its reason is what the system said last, or `said` where it says its own.
    bool failed(const QString& path, QString* error, const QString& said = QString()) {
        // errno is copied first, because building the message can overwrite it. The callers set it
        // to 0 before the library's work, so 0 here means that the system gave no reason and the
        // last, general message is used.
        const int e = errno;
        if (error)
            *error = notWrittenMessage(
                path, !said.isEmpty() ? said
                      : e != 0        ? QString::fromLocal8Bit(std::generic_category().message(e))
                               : QStringLiteral("临时文件 %1 写入失败").arg(m_file.fileName()));
        return false;
    }
    // The library must have closed its file before this runs, or the end of the data may not be on
    // disk yet. The whole result is then read into memory and handed to saveFile().
    bool place(const QString& path, QString* error) {
        QFile staged(m_file.fileName());
        if (!staged.open(QIODevice::ReadOnly)) return failed(path, error, staged.errorString());
        QString reason;
        if (saveFile(path, staged.readAll(), &reason)) return true;
        if (error) *error = notWrittenMessage(path, reason);
        return false;
    }

private:
    QTemporaryFile m_file{QDir::tempPath() + QStringLiteral("/pelmo-xlsx-XXXXXX")};
};

// --- Zip -------------------------------------------------------------------------------------------

bool readZip(const QString& path, XlsxParts& parts, QString* error) {
    // Parts left by an earlier call are dropped at once. After a failure `parts` may hold the
    // entries read so far, so the caller goes by the return value. `error` must point to a string
    // here.
    parts.clear();
    unzFile zf = heldfiles::isHeld(path) ? nullptr : unzOpen64(QFile::encodeName(path).constData());
    if (!zf) {
        *error = QStringLiteral("文件 %1 不是有效的工作簿!!!").arg(path);
        return false;
    }
    bool ok = true;
    // Entries are taken in the order of the archive's directory, and the list keeps that order for
    // writeZip().
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zf) != UNZ_OK) {
            ok = false;
            break;
        }
        QByteArray data;
        data.reserve(qsizetype(info.uncompressed_size));
        char buf[65536];
        // n is the number of bytes read, 0 at the end of the entry and negative on an error. Both
        // of the latter end the loop, so the sign is looked at only after the entry is closed.
        int n;
        while ((n = unzReadCurrentFile(zf, buf, sizeof buf)) > 0) data.append(buf, n);
        unzCloseCurrentFile(zf);
        if (n < 0) {
            ok = false;
            break;
        }
        parts.append({QString::fromUtf8(name), data});
    }
    unzClose(zf);
    // An archive without entries opens well but can be no workbook, so it gets the same message.
    if (!ok || parts.isEmpty()) {
        *error = QStringLiteral("文件 %1 不是有效的工作簿!!!").arg(path);
        return false;
    }
    return true;
}

bool writeZip(const QString& path, const XlsxParts& parts, QString* error) {
    Staging staged;
    if (!staged.open(path, error)) return false;
    errno = 0;
    zipFile zf = zipOpen64(staged.name().constData(), APPEND_STATUS_CREATE);
    if (!zf) return staged.failed(path, error);
    // Taken once, so that the parts of one workbook carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    bool ok = true;
    for (const auto& [name, data] : parts) {
        zip_fileinfo zi{};
        zi.tmz_date.tm_sec = uInt(now.time().second());
        zi.tmz_date.tm_min = uInt(now.time().minute());
        zi.tmz_date.tm_hour = uInt(now.time().hour());
        zi.tmz_date.tm_mday = uInt(now.date().day());
        // minizip counts months from 0 and Qt from 1: March is 3 in QDate and 2 here. The year is
        // passed in full.
        zi.tmz_date.tm_mon = uInt(now.date().month() - 1);
        zi.tmz_date.tm_year = uInt(now.date().year());
        const QByteArray n = name.toUtf8();
        // The last argument, 0, writes the entry without zip64 sizes, so a part has to stay below
        // 4 GB.
        if (zipOpenNewFileInZip64(zf, n.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(zf, data.constData(), unsigned(data.size())) != ZIP_OK ||
            zipCloseFileInZip(zf) != ZIP_OK) {
            ok = false;
            break;
        }
    }
    // zipClose() writes the archive's directory and frees the handle, so it runs after a failed
    // part too, and its own failure counts as well.
    if (zipClose(zf, nullptr) != ZIP_OK) ok = false;
    if (!ok) return staged.failed(path, error);
    return staged.place(path, error);
}

// --- Writer -------------------------------------------------------------------------------------

// A spreadsheet keeps 15 significant digits of a figure; longer numbers are written as their text.
constexpr long long kExactFigure = 1000000000000000LL;

// The mantissa holds the digits without the point, so decimal places count towards the 15:
// 999999999999.999 fits, while 1234567890123.456 has 16 digits and is written as text.
bool fitsFigure(const Decimal& d) {
    int128 m = d.mantissa();
    if (m < 0) m = -m;
    return m >= 0 && m < kExactFigure;
}

bool writeWorkbook(const QString& path, const QString& sheetName, const QList<Values>& rows, int headingRows,
                   const QList<XlsxWriter::Merge>& merges, QString* error) {
    Staging staged;
    if (!staged.open(path, error)) return false;
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    errno = 0;
    lxw_workbook* wb = workbook_new_opt(staged.name().constData(), &options);
    if (!wb) return staged.failed(path, error);
    // Characters a sheet name may not hold go first, then the rest is cut to the 31 allowed:
    // "2024/05" becomes "202405". A name of such characters alone ends up empty and becomes
    // "Sheet1".
    QString name = sheetName;
    name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    name = name.left(31);
    if (name.isEmpty()) name = QStringLiteral("Sheet1");
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.toUtf8().constData());
    if (!ws) {
        // Closing is also what frees the workbook, so it is needed on this path too.
        workbook_close(wb);
        return staged.failed(path, error);
    }
    lxw_format* heading = workbook_add_format(wb);
    format_set_bold(heading);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    QHash<int, lxw_format*> places;  // decimal places -> number format
    // One format per scale is made and shared by its cells: scale 2 gives "0.00". Scale 0 needs
    // none.
    auto numberFormat = [&](int scale) -> lxw_format* {
        if (scale <= 0) return nullptr;
        auto it = places.find(scale);
        if (it != places.end()) return it.value();
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, (QStringLiteral("0.") + QString(scale, u'0')).toUtf8().constData());
        places.insert(scale, f);
        return f;
    };
    QList<int> widths;
    for (int r = 0; r < rows.size(); ++r) {
        const Values& row = rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const Value& v = row[c];
            // The heading format wins over a number format, so a decimal in a heading row is bold
            // and centred but has no fixed places.
            lxw_format* f = r < headingRows ? heading : nullptr;
            QString shown;
            if (v.isNull()) continue;
            if (v.type() == Value::Type::Int && std::llabs(v.toInt()) < kExactFigure) {
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), double(v.toInt()), f);
                shown = v.toString();
            } else if (v.type() == Value::Type::Dec && fitsFigure(v.toDecimal())) {
                const Decimal d = v.toDecimal();
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), d.toDouble(),
                                       f ? f : numberFormat(d.scale()));
                shown = d.toString();
            } else {
                shown = v.toString();
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), shown.toUtf8().constData(), f);
            }
            while (widths.size() <= c) widths << 6;
            // Two is added for padding before the cap: a text of 7 bytes asks for 9, one of 60
            // gets 50. No column listed here is narrower than 6.
            widths[c] = std::max(widths[c], std::min(gbk::byteLength(shown) + 2, 50));
        }
    }
    // Merges come after the cells because worksheet_merge_range() writes the first cell again, as
    // text. A range that starts outside the rows gets an empty text.
    for (const XlsxWriter::Merge& m : merges) {
        if (m.firstRow < 1 || m.firstColumn < 1) continue;
        const Value first = m.firstRow - 1 < rows.size() && m.firstColumn - 1 < rows[m.firstRow - 1].size()
                                ? rows[m.firstRow - 1][m.firstColumn - 1]
                                : Value();
        const bool head = m.firstRow <= headingRows;
        worksheet_merge_range(ws, lxw_row_t(m.firstRow - 1), lxw_col_t(m.firstColumn - 1),
                              lxw_row_t(m.lastRow - 1), lxw_col_t(m.lastColumn - 1),
                              first.toString().toUtf8().constData(), head ? heading : nullptr);
    }
    for (int c = 0; c < widths.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    // The file is put together while closing, so an errno left by earlier calls must not pass for
    // its reason. If closing sets none, the library's own message is used.
    errno = 0;
    if (const lxw_error e = workbook_close(wb); e != LXW_NO_ERROR)
        return staged.failed(path, error, errno != 0 ? QString() : QString::fromUtf8(lxw_strerror(e)));
    return staged.place(path, error);
}

}  // namespace

}  // namespace pelmo

// C linkage keeps the symbol's name plain, so it can be looked up by name in the loaded library.
// The initialisers must follow the field order of XlsxFiles.
extern "C" const pelmo::XlsxFiles* pelmo_xlsx_files() {
    static const pelmo::XlsxFiles files{&pelmo::readZip, &pelmo::writeZip, &pelmo::writeWorkbook};
    return &files;
}

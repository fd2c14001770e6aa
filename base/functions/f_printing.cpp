#include "base/functions/f_printing.h"

#include "runtime/core/clock.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/printers.h"

#include <QDir>

namespace pelmo {

namespace {

// The report's own title names its file; the print job's name where the view has none.
QString reportTitle(const QString& job, const DataView& dw) {
    const ViewDef* def = dw.definition();
    return def && !def->title.trimmed().isEmpty() ? def->title : job;
}

}  // namespace

int f_printing(const QString& title, DataView& dw) {
    PrintOptions options;
    options.documentName = title;
    const QString printer = Printers::defaultName();
    if (!printer.isEmpty()) {
        options.printer = printer;
        return dw.print(options);
    }
    const auto path = getFileSaveName(QStringLiteral("保存为PDF文件"), f_pdf_name(reportTitle(title, dw)),
                                      QStringLiteral("PDF文件 (*.pdf)"));
    if (!path) return 0;
    const int written = dw.saveAsPdf(*path, options);
    if (written == 1) f_tell_saved(*path);
    return written;
}

QString f_pdf_name(const QString& title, const QString& tag) {
    QString name = title.trimmed().isEmpty() ? QStringLiteral("报表") : title.trimmed();
    name += u'_' + (tag.trimmed().isEmpty() ? datetext::today() : tag.trimmed());
    for (QChar& c : name)
        if (c.isSpace() || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    return name + QStringLiteral(".pdf");
}

bool hasRowsTo(const DataView& dw, const QString& action) {
    if (dw.rowCount() > 0) return true;
    messageBox(QStringLiteral("系统提示"), QStringLiteral("没有可以%1的数据!!!").arg(action));
    return false;
}

void f_tell_saved(const QString& path, const QString& what) {
    messageBox(QStringLiteral("系统提示"),
               what + QStringLiteral("已保存到文件:\n") + QDir::toNativeSeparators(path), Icon::Information);
}

}  // namespace pelmo

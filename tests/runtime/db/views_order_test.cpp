// Every view sorts its text columns in GBK byte order in its ORDER BY, so names read alike on both
// backends: a text column there is written "col COLLATE gbk".
#include "runtime/dataview/viewdef.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

TEST(ViewsOrder, TextColumnsInAnOrderBySortInGbkOrder) {
    QDirIterator it(QStringLiteral(PELMO_SOURCE_DIR "/views"), {QStringLiteral("*.yaml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\s+([^()]*?)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression term(
        QStringLiteral("^(?:\\w+\\.)?(\\w+)(\\s+collate\\s+gbk)?(?:\\s+(?:asc|desc))?$"),
        QRegularExpression::CaseInsensitiveOption);
    int files = 0;
    QStringList missing;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QString err;
        auto def = parseViewDef(QString::fromUtf8(f.readAll()), path, &err);
        if (!def) continue;  // a view that does not parse is another test's failure
        ++files;
        const auto m = orderBy.match(def->select.simplified());
        if (!m.hasMatch()) continue;
        for (const QString& t : m.captured(1).split(u',')) {
            const auto tm = term.match(t.trimmed());
            if (!tm.hasMatch() || tm.hasCaptured(2)) continue;
            for (const ViewColumn& c : def->columns)
                if (c.name == tm.captured(1).toLower() &&
                    (c.type.kind == ColumnType::Varchar || c.type.kind == ColumnType::Text))
                    missing << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), t.trimmed());
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(missing.isEmpty()) << "write these ORDER BY terms as \"col COLLATE gbk\":\n"
                                   << missing.join(u'\n').toStdString();
}

}  // namespace

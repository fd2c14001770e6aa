#include "frontdesk/app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pelmo {

namespace {

/// The words of Qt's dialogs that the program says otherwise than Qt's translation does; asked before it.
class OwnWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // The file dialogs' size column: Qt's translation heads it 体积, which reads as a volume.
        if (qstrcmp(context, "QFileSystemModel") == 0 && qstrcmp(source, "Size") == 0)
            return QStringLiteral("大小");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool installQtTranslations() {
    // The program's own texts are Chinese whatever the workstation's language is set to.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator)) return false;
    // Installed last, so asked first.
    return QCoreApplication::installTranslator(new OwnWords(QCoreApplication::instance()));
}

}  // namespace pelmo

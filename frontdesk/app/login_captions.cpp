#include "frontdesk/app/login_captions.h"

#include "base/settings/system_settings.h"
#include "runtime/core/inifile.h"
#include "runtime/core/savefile.h"
#include "runtime/ui/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace pelmo {

namespace {

const QString kSection = QStringLiteral("LOGIN");

// Which database and company name SETUP.CFG names: a kept unit name holds for these alone. DBParm and
// the passwords stay out: they may hold a secret.
QString configuredDatabase(const QString& workdir) {
    const IniFile setup(QDir(workdir).filePath(QStringLiteral("SETUP.CFG")));
    QStringList parts;
    for (const char* key : {"dbms", "ServerName", "DataBase"})
        parts << setup.profileString(QStringLiteral("NETDB"), QString::fromLatin1(key));
    parts << setup.profileString(QStringLiteral("SYSTEM"), QStringLiteral("GSMC"));
    return parts.join(u'|');
}

// One line of the file: no line break may end the value early.
QString oneLine(QString v) {
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v.trimmed();
}

}  // namespace

QString systemTitle() { return QStringLiteral("美发店管理系统"); }

QString loginUnit(Transaction& sqlca, const QString& company) {
    const QString unit = systemSetting(sqlca, QStringLiteral("XT_GSMC"));
    return !unit.isEmpty() ? unit : company;
}

QString keptLoginUnitPath(const QString& workdir) {
    return QDir(workdir).filePath(QStringLiteral("pelmo.unit"));
}

QString keptLoginUnit(const QString& workdir) {
    const IniFile kept(keptLoginUnitPath(workdir));
    if (!kept.exists()) return {};
    if (kept.profileString(kSection, QStringLiteral("Database")) != oneLine(configuredDatabase(workdir)))
        return {};
    return kept.profileString(kSection, QStringLiteral("Unit"));
}

bool keepLoginUnit(const QString& workdir, const QString& unit, QString* error) {
    // Only a working folder that a start reads: one with SETUP.CFG.
    if (!QFileInfo::exists(QDir(workdir).filePath(QStringLiteral("SETUP.CFG")))) return true;
    const QString database = oneLine(configuredDatabase(workdir));
    const QString value = oneLine(unit);
    const IniFile kept(keptLoginUnitPath(workdir));
    if (kept.exists() && kept.profileString(kSection, QStringLiteral("Database")) == database &&
        kept.profileString(kSection, QStringLiteral("Unit")) == value)
        return true;
    // Written whole or not at all: a start never reads half a file.
    const QString path = keptLoginUnitPath(workdir);
    QString reason;
    if (saveFile(path, QStringLiteral("[%1]\nDatabase=%2\nUnit=%3\n").arg(kSection, database, value).toUtf8(),
                 &reason))
        return true;
    if (error) *error = notWrittenMessage(path, reason);
    return false;
}

void keepLoginUnitOrTell(const QString& workdir, const QString& unit) {
    QString error;
    if (!keepLoginUnit(workdir, unit, &error))
        messageBox(QStringLiteral("系统信息"), error, Icon::Exclamation);
}

}  // namespace pelmo

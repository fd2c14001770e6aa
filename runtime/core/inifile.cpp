/*
 * Reads and edits an INI file as a list of text lines. The object keeps only the path, so each
 * lookup or change loads the file anew and sees what is on disk at that moment. load() splits the
 * bytes into lines, and the two line tests sort these into sections and keys. A change touches one
 * entry and hands the joined lines to saveFile() in the encoding load() reported.
 */
#include "runtime/core/inifile.h"

#include "runtime/core/gbk.h"
#include "runtime/core/savefile.h"

#include <QFile>
#include <QFileInfo>

namespace pelmo {

namespace {

bool isSection(const QString& line, QString* name) {
    QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c".
bool isKey(const QString& line, QString* key, QString* value) {
    QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) return false;
    qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return false;
    if (key) *key = t.left(eq).trimmed();
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const { return QFileInfo(m_path).isFile(); }

bool IniFile::load(QStringList& lines, bool& gbk) const {
    lines.clear();
    gbk = false;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    gbk = !gbk::isUtf8(bytes);
    QString text = gbk ? gbk::decode(bytes) : QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = text.split(u'\n');
    // Text ending in a newline splits into one empty piece too many. setProfileString() ends the
    // text with a newline again, so keeping that piece would add a blank line at each write.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return true;
}

QString IniFile::profileString(const QString& section, const QString& key, const QString& def) const {
    QStringList lines;
    bool gbk;
    if (!load(lines, gbk)) return def;
    bool in = false;
    for (const QString& line : lines) {
        QString name, k, v;
        // A later section of the same name is searched too; the first match in file order wins.
        if (isSection(line, &name)) {
            in = name.compare(section, Qt::CaseInsensitive) == 0;
        } else if (in && isKey(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            return v;
        }
    }
    return def;
}

int IniFile::profileInt(const QString& section, const QString& key, int def) const {
    bool ok = false;
    int v = profileString(section, key).toInt(&ok);
    // A value such as "12abc", or one too large for an int, gives `def` as well.
    return ok ? v : def;
}

bool IniFile::setProfileString(const QString& section, const QString& key, const QString& value,
                               QString* reason) {
    QStringList lines;
    bool gbk = false;
    load(lines, gbk);
    qsizetype sectionAt = -1, keyAt = -1, insertAt = -1;
    bool in = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name, k;
        if (isSection(lines[i], &name)) {
            if (in) break;
            in = name.compare(section, Qt::CaseInsensitive) == 0;
            if (in) sectionAt = i, insertAt = i + 1;
        } else if (in) {
            // A new key goes after the section's last line that is not blank. With "[A]", "x=1",
            // "", "[B]" it is inserted at index 2, so the blank line still parts the sections.
            if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
            if (isKey(lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) {
                keyAt = i;
                break;
            }
        }
    }
    const QString entry = key + u'=' + value;
    if (keyAt >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and blanks around "="
        // go.
        lines[keyAt] = entry;
    } else if (sectionAt >= 0) {
        lines.insert(insertAt, entry);
    } else {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(entry);
    }
    QString text = lines.join(u'\n') + u'\n';
    return saveFile(m_path, gbk ? gbk::encode(text) : text.toUtf8(), reason);
}

QStringList IniFile::sections() const {
    QStringList lines, out;
    bool gbk;
    load(lines, gbk);
    for (const QString& line : lines) {
        QString name;
        if (isSection(line, &name)) out << name;
    }
    return out;
}

// Sections of the same name are listed together, and a repeated key appears as often as it is
// written.
QStringList IniFile::keys(const QString& section) const {
    QStringList lines, out;
    bool gbk;
    load(lines, gbk);
    bool in = false;
    for (const QString& line : lines) {
        QString name, k;
        if (isSection(line, &name))
            in = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (in && isKey(line, &k, nullptr))
            out << k;
    }
    return out;
}

}  // namespace pelmo

#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

/// An INI profile file as SETUP.CFG: [section] and key=value lines. Section and key names compare
/// without regard to case; the file is read as UTF-8 when valid, else GBK, and written back in the
/// encoding it was read in (new files: UTF-8). Comments (";" lines) and order are kept on write.
class IniFile {
public:
    explicit IniFile(QString path);

    bool exists() const;
    const QString& path() const { return m_path; }

    /// The value of the key; `def` when the file, the section or the key is missing. A key present with
    /// no value gives the empty text. Surrounding blanks of the value are removed.
    QString profileString(const QString& section, const QString& key, const QString& def = QString()) const;
    /// As profileString(), as an integer; `def` when missing or not a number.
    int profileInt(const QString& section, const QString& key, int def) const;
    /// Writes the key, adding the section or the key when missing; the file is written whole or not at all
    /// (saveFile()). False with the system's reason in `reason` when it cannot be written.
    bool setProfileString(const QString& section, const QString& key, const QString& value,
                          QString* reason = nullptr);
    QStringList sections() const;
    QStringList keys(const QString& section) const;

private:
    bool load(QStringList& lines, bool& gbk) const;
    QString m_path;
};

}  // namespace pelmo

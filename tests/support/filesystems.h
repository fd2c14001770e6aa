#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>

namespace pelmo::test {

using FileContents = QList<std::pair<QString, QByteArray>>;  // name, content

/// A folder on a full disk. As root it is a small file system of its own (a tmpfs mounted for the test)
/// that holds the `existing` files and is then filled up, so a write there fails as on a full disk and
/// what it leaves can be looked at. Where nothing can be mounted (not root), every name, `existing` and
/// `fresh` ones, is a link to /dev/full, a device that takes no byte: a write still fails as on a full
/// disk, but nothing it leaves can be seen. Files that are only read (SETUP.CFG) are `readable`: plain
/// files either way (/dev/full reads as endless zeros). Unmounted when it goes.
class FullDisk {
public:
    FullDisk(FileContents existing, QStringList fresh, FileContents readable = {});
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// A file system of its own: what a failed write left is checked by expectUntouched().
    bool ownFileSystem() const { return m_mounted; }
    /// Why none could be mounted; "" when one is.
    const QString& why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const;
    /// Expects the folder to hold what it held: every existing and readable file with its content, no
    /// fresh one and nothing written beside them. Checks nothing where the disk is /dev/full.
    void expectUntouched() const;

private:
    QTemporaryDir m_dir;
    FileContents m_existing;  // with the readable ones
    QStringList m_fresh;
    bool m_mounted = false;
    QString m_why;
};

/// A folder that takes no write: as root a file system of its own mounted read-only (root writes any
/// file otherwise), else a folder without write rights. It holds `files`. Unmounted when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const FileContents& files = {});
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    /// False, with why(), when the folder could not be made read-only.
    bool ready() const { return m_ready; }
    const QString& why() const { return m_why; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_ready = false;
    QString m_why;
};

/// The content of a file; empty when it cannot be read.
QByteArray fileContent(const QString& path);

}  // namespace pelmo::test

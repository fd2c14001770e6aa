#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pelmo::test {

/// A small file system of the test's own (tmpfs) mounted on a temporary folder, to see what a full disk
/// does to what is written there. Mounted only where the test may (as root); skipped() otherwise, with the
/// reason. Unmounted and removed when the object goes.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = qint64(32) << 20);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return m_mounted; }
    bool skipped() const { return m_skip; }
    const QString& reason() const { return m_reason; }
    /// The folder it is mounted on.
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    /// Takes what room is left with a file of its own; true once a write found no more room.
    bool fill();
    /// Gives back the room fill() took.
    void free();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_skip = false;
    QString m_reason;
};

}  // namespace pelmo::test

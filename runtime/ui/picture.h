#pragma once

#include <QLabel>
#include <functional>

namespace pelmo {

/// A picture from a file (a staff photo, a background). The picture fills the control unless it is
/// shown in its original size.
class Picture : public QLabel {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    /// Shows the picture file; false (and an empty control) when it cannot be read.
    bool setPictureName(const QString& file);
    const QString& pictureName() const { return m_file; }
    /// Shows a picture from memory (as read from a database column); false when it is no picture.
    bool setPicture(const QByteArray& data);
    bool hasPicture() const { return m_has; }
    void clearPicture();
    void setOriginalSize(bool original);

    void onClicked(std::function<void()> script) { m_clicked = std::move(script); }
    void onDoubleClicked(std::function<void()> script) { m_doubleClicked = std::move(script); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_file;
    bool m_has = false;
    std::function<void()> m_clicked;
    std::function<void()> m_doubleClicked;
};

}  // namespace pelmo

#pragma once

#include <QWidget>

namespace pelmo {

/// A page of a Tab; its text is the caption on its tab.
class TabPage : public QWidget {
    Q_OBJECT
public:
    explicit TabPage(const QString& text = QString(), QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    /// Changes the caption, also on the tab when the page is on one.
    void setText(const QString& text);

private:
    QString m_text;
};

}  // namespace pelmo

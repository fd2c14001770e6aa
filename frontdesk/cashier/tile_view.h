#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <functional>

namespace pelmo {

class DataStore;

/// The cashier's tile grid (`dw_7`): the rows of a `d_mf_drft` store shown as coloured tiles, ten to a
/// row, each cell coloured by its state column. A click makes the cell's row and caption column
/// (`m01` .. `m10`) current and raises clicked; arrows move the current cell and Space raises clicked
/// for it. Nothing is ever edited.
class TileView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TileView(QWidget* parent = nullptr);
    ~TileView() override;

    DataStore* dataStore() const { return m_ds; }  // owned
    /// Redraws after the store's rows changed; the current cell is kept when it still exists.
    void refresh();

    /// Current row (1-based, 0 none) and current column name ("m01" .. "m10", "" none).
    long getRow() const { return m_row; }
    QString getColumnName() const;
    bool setCurrent(long row, int cell);

    /// Cells drawn across (1 .. 10): the tiles a row holds fill the width.
    void setCellsAcross(int cells);
    /// The line drawn in the empty area while the grid holds no tile ("" none).
    void setEmptyText(const QString& text);
    QString emptyText() const { return m_emptyText; }
    /// Where a cell is drawn, in viewport coordinates (cells 1 .. 10).
    QRect cellRect(long row, int cell) const;

    void onClicked(std::function<void(long row, const QString& column)> script) {
        m_clicked = std::move(script);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize cellSize() const;
    void updateScrollBars();
    void click(long row, int cell);

    DataStore* m_ds = nullptr;  // owned (child QObject)
    long m_row = 0;
    int m_cell = 0;
    int m_across = 10;
    QString m_emptyText;
    std::function<void(long, const QString&)> m_clicked;
};

}  // namespace pelmo

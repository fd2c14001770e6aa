#pragma once

#include <QGroupBox>

namespace pelmo {

/// A frame with an optional caption around controls; radio buttons inside it form one group.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(const QString& caption = QString(), QWidget* parent = nullptr);
};

}  // namespace pelmo

#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The shifts of a venue (`cy_bcsj`): code, name, start and end as "hhmm" (shown "hh:mm"). A shift that bills
/// were taken in is not deleted.
class w_cy_bcsj : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_cy_bcsj(Session& session, QWidget* parent = nullptr);

protected:
    QString checkRow(long row) override;
    QStringList usesOf(const QString& code) override;
};

}  // namespace pelmo

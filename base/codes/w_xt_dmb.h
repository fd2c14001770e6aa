#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The standard code lists of `xt_dmb` (job titles, member types, commission and statistics classes ...), one
/// list at a time. The permission levels and their item lists have their own window and are not offered here.
class w_xt_dmb : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_xt_dmb(Session& session, QWidget* parent = nullptr);

protected:
    /// One list alone, under its own name as the title (the chooser offers that list only).
    w_xt_dmb(Session& session, const QString& list, QWidget* parent);

    QStringList listNames() override;
    void fillNewRow(long row) override;
    QStringList usesOf(const QString& code) override;

private:
    static ListDef listDef(const QString& title);

    QString m_only;  // the one list shown ("" every list)
};

}  // namespace pelmo

#pragma once

#include "base/bills/w_cy_entry.h"

namespace pelmo {

/// The member card window: answers the card number typed or swiped. Opened with the parameter
/// w_cy_hykh::kLookup it looks the card up instead: the member, the card's balance and its unused
/// count-card items are told, and it closes; a card no member has is told and can be typed again.
class w_cy_hykh : public w_cy_entry {
    Q_OBJECT
public:
    static constexpr const char* kLookup = "查询";

    explicit w_cy_hykh(Session& session, QWidget* parent = nullptr);

    void cb_ok_clicked() override;

protected:
    void open() override;

private:
    bool lookingUp() const;
    void lookUp(const QString& card);
};

}  // namespace pelmo

#pragma once

#include <QFocusEvent>

#include <functional>
#include <utility>

namespace tessarin::gui {

// An input widget that tells its window when the person leaves it (the field's "exit"): focus moved away by
// Tab, Shift+Tab, a click, a shortcut or the program. Focus lost because another window, a popup or the menu
// bar became active is not an exit: the person has not left the field, and a message box opened by an exit
// check must not count as leaving the next field.
template <class Base> class CampoComSaida : public Base
{
public:
    using Base::Base;

    void DefineSaida(std::function<void()> aoSair) { aoSair_ = std::move(aoSair); }

protected:
    void focusOutEvent(QFocusEvent* evento) override
    {
        Base::focusOutEvent(evento);
        switch (evento->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return;
        default:
            if (aoSair_) {
                aoSair_();
            }
        }
    }

private:
    std::function<void()> aoSair_;
};

} // namespace tessarin::gui

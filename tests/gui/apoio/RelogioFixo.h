#pragma once

#include "relato/Portas.h"

namespace tessarin::gui {

// A clock stopped on one day, so that what a window shows of today is the same in every test and picture.
class RelogioFixo : public Relogio
{
public:
    Instante Hoje{2026, 3, 7, 9, 30, 0};
    Instante Agora() override { return Hoje; }
};

} // namespace tessarin::gui

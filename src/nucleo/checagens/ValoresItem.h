#pragma once

#include "registros/LayoutRegistro.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tessarin {

struct ContextoValidacao;

// The item's total, BC, ICMS, Isentas and Outros (in this order) as the Item checks read them from 1701,
// each with whether it is a whole number there: the value rules weigh the same fields, and a value field of
// at most eleven characters is a whole number there exactly when it is a signed integer.
struct MontantesItem
{
    std::array<std::int64_t, 5> Valor{};
    std::array<bool, 5> Numerico{};
};

// From 1701: the value and sign rules of one Item record (v_03 layout) that is not cancelled and whose six
// value fields are signed integers. Adds the item to the control file's item summaries, then reports at
// most one inconsistency (two where CFOP "0000" or groups 08/09 fail both their zero and their total rule).
void ValidaValoresItem(ContextoValidacao& ctx, const CamposRegistro<CampoItem>& campos, std::int64_t indiceRegistro,
                       const MontantesItem& montantes);

} // namespace tessarin

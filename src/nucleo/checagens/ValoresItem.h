#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessarin {

struct ContextoValidacao;

// From 1701: the value and sign rules of one Item record (v_03 layout) that is not cancelled and whose six
// value fields are signed integers. Adds the item to the control file's item summaries, then reports at
// most one inconsistency (two where CFOP "0000" or groups 08/09 fail both their zero and their total rule).
void ValidaValoresItem(ContextoValidacao& ctx, std::string_view registro, std::int64_t indiceRegistro);

// The item's total, BC, ICMS, Isentas and Outros as the Item checks already read them from 1701 (a value
// field of at most eleven characters is a signed integer exactly when it is a whole number there), so the
// value rules do not read the same fields again.
struct MontantesItem
{
    std::array<std::int64_t, 5> Valor{};
    std::array<bool, 5> Numerico{};
};
void ValidaValoresItem(ContextoValidacao& ctx, std::string_view registro, std::int64_t indiceRegistro,
                       const MontantesItem& lidos);

} // namespace tessarin

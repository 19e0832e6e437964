#pragma once

#include "dados/Texto1252.h"
#include "registros/Resultado.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessarin {

// A failed expectation on a result shows its value or the failure's message, not its bytes.
template <typename T> void PrintTo(const Resultado<T>& r, std::ostream* os)
{
    if (r) {
        *os << ::testing::PrintToString(*r);
    } else {
        *os << "Falha(" << ParaUtf8(r.Mensagem()) << ")";
    }
}

inline void PrintTo(const Resultado<void>& r, std::ostream* os)
{
    *os << (r ? std::string("Ok") : "Falha(" + ParaUtf8(r.Mensagem()) + ")");
}

namespace teste {

// For ASSERT_TRUE(Sucesso(...)): a failure shows the result's message.
template <typename T>::testing::AssertionResult Sucesso(const Resultado<T>& r)
{
    if (r) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ParaUtf8(r.Mensagem());
}

} // namespace teste

} // namespace tessarin

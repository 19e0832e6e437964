/*
 * Owns a QGuiApplication started on the offscreen platform, created only when the process has none
 * yet.
 */
#include "AplicacaoDesenho.h"

#include <QGuiApplication>

namespace tessarin::desenho {

namespace {

char Programa[] = "tessarin";
char OpcaoPlataforma[] = "-platform";
char Offscreen[] = "offscreen";

} // namespace

AplicacaoDesenho::AplicacaoDesenho() : argv_{Programa, OpcaoPlataforma, Offscreen, nullptr}
{
    if (QGuiApplication::instance() == nullptr) {
        // argc_ and argv_ are members because Qt needs them to stay valid for as long as the
        // application lives.
        aplicacao_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
}

AplicacaoDesenho::~AplicacaoDesenho() = default;

} // namespace tessarin::desenho

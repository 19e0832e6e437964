#pragma once

#include <memory>

class QGuiApplication;

namespace tessarin::desenho {

// Fonts and painting need a QGuiApplication. A program without windows (the command line, the tests) keeps
// one of these alive while it draws: it starts Qt on the offscreen platform, so that nothing depends on a
// display or on the user's settings. Where an application already exists (the desktop program) it does
// nothing.
class AplicacaoDesenho
{
public:
    AplicacaoDesenho();
    ~AplicacaoDesenho();
    AplicacaoDesenho(const AplicacaoDesenho&) = delete;
    AplicacaoDesenho& operator=(const AplicacaoDesenho&) = delete;

private:
    int argc_ = 3;
    char* argv_[4];
    std::unique_ptr<QGuiApplication> aplicacao_;
};

} // namespace tessarin::desenho

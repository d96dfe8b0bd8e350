#pragma once
// The two callbacks through which an update reports to whoever drives it.
#include <QString>
#include <functional>

// Progress: a text for status panel 0 (the step) or 1 (the object).
using TAoProgresso = std::function<void(const QString& texto, int painel)>;
// Error: a title (the routine) and a detail.
using TAoErro = std::function<void(const QString& titulo, const QString& detalhe)>;

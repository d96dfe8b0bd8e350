#pragma once
// The bottom button row the goals windows share.
#include <QString>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace metas_ui {

// A button added to the row: named, captioned, with its hint, never the default.
QPushButton* FNovoBotao(QWidget* janela, QBoxLayout* linha, const QString& nome, const QString& legenda,
                        const QString& dica = {});

struct TBotoesModo {
  QPushButton *inc, *alt, *exc, *cons, *pesq;
};
// The five mode buttons "F2 - Incluir" .. "F8 - Pesquisar", each entering its
// mode letter ("I", "A", "E", "C", "P") through `executa`. With
// `legendaCurta` the caption is the last word and the whole text the hint.
TBotoesModo FBotoesModo(QWidget* janela, QBoxLayout* linha, bool legendaCurta,
                        const std::function<void(const QString&)>& executa);

} // namespace metas_ui

#include "sales/metas/UBotoesMetas.h"
#include <QBoxLayout>
#include <QPushButton>

namespace metas_ui {

QPushButton* FNovoBotao(QWidget* janela, QBoxLayout* linha, const QString& nome, const QString& legenda,
                        const QString& dica)
{
  auto* b = new QPushButton(legenda, janela);
  b->setObjectName(nome);
  if (!dica.isEmpty()) b->setToolTip(dica);
  b->setAutoDefault(false);
  linha->addWidget(b);
  return b;
}

TBotoesModo FBotoesModo(QWidget* janela, QBoxLayout* linha, bool legendaCurta,
                        const std::function<void(const QString&)>& executa)
{
  const struct {
    const char* nome;
    const char* texto;
    const char* letra;
  } itens[] = {{"BtIncluir", "F2 - Incluir", "I"},
               {"BtAlterar", "F3 - Alterar", "A"},
               {"BtExcluir", "F4 - Excluir", "E"},
               {"BtConsultar", "F5 - Consultar", "C"},
               {"BtPesquisar", "F8 - Pesquisar", "P"}};
  QPushButton* b[5] = {};
  for (int i = 0; i < 5; ++i) {
    const QString texto = QString::fromLatin1(itens[i].texto);
    b[i] = FNovoBotao(janela, linha, QString::fromLatin1(itens[i].nome), legendaCurta ? texto.section(u' ', -1) : texto,
                      legendaCurta ? texto : QString());
    const QString letra = QString::fromLatin1(itens[i].letra);
    QObject::connect(b[i], &QPushButton::clicked, janela, [executa, letra] { executa(letra); });
  }
  return {b[0], b[1], b[2], b[3], b[4]};
}

} // namespace metas_ui

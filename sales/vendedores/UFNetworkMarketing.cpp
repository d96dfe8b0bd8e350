#include "sales/vendedores/UFNetworkMarketing.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/mensagens/UMessageUtil.h"
#include "sales/vendedores/UVendedorBO.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

TFNetworkMarketing::TFNetworkMarketing(QWidget* pai) : TFrmBasico(pai)
{
  // Its caller owns it (on the stack, shown modally): closing must not free it too.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FNetworkMarketing"));
  setWindowTitle(QStringLiteral("Comissões"));
  auto* layout = new QVBoxLayout(this);
  m_painel = new QWidget(this);
  m_painel->setObjectName(QStringLiteral("PainelNiveis"));
  auto* rs = new QLabel(QStringLiteral("R$"), m_painel);
  rs->move(57, 5);
  auto* pc = new QLabel(QStringLiteral("%"), m_painel);
  pc->move(137, 5);
  layout->addWidget(m_painel);
  auto* botoes = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setAutoDefault(false);
  auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancela->setObjectName(QStringLiteral("BtCancelar"));
  cancela->setAutoDefault(false);
  botoes->addWidget(ok);
  botoes->addWidget(cancela);
  layout->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, &TFNetworkMarketing::BtOkClick);
  connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

TFNetworkMarketing::~TFNetworkMarketing() = default;

TNumEdit* TFNetworkMarketing::valor(int nivel) const
{
  return m_painel->findChild<TNumEdit*>(QStringLiteral("Valor") + doisDigitos(nivel));
}

TNumEdit* TFNetworkMarketing::percentual(int nivel) const
{
  return m_painel->findChild<TNumEdit*>(QStringLiteral("Percentual") + doisDigitos(nivel));
}

void TFNetworkMarketing::PPrepara(int niveis, const QString& codVendedor)
{
  m_niveis = niveis;
  m_codigo = codVendedor.left(4);
  PCriaNiveis();
  PCarregaComissoes();
}

void TFNetworkMarketing::PExibe(int niveis, const QString& codVendedor)
{
  PPrepara(niveis, codVendedor);
  TExecutorModal::FExecuta(this);
}

void TFNetworkMarketing::PCriaNiveis()
{
  for (int i = 1; i <= m_niveis; ++i) {
    const QString nn = doisDigitos(i);
    auto* rotulo = new QLabel(QStringLiteral("Nível ") + nn, m_painel);
    rotulo->setObjectName(QStringLiteral("Nivel") + nn);
    rotulo->move(7, i * 25 + 5);
    for (int coluna = 0; coluna < 2; ++coluna) {
      auto* e = new TNumEdit(m_painel);
      e->setObjectName((coluna == 0 ? QStringLiteral("Valor") : QStringLiteral("Percentual")) + nn);
      e->setDecimals(2);
      e->setGeometry(coluna == 0 ? 57 : 137, i * 25, 77, 21);
      e->setValue(0);
      e->installEventFilter(this);
      // One kind per level: typing one clears the other.
      connect(e, &QLineEdit::textEdited, this, [this, e, i, coluna] {
        if (!e->hasFocus()) return;
        if (TNumEdit* outro = coluna == 0 ? percentual(i) : valor(i)) outro->setValue(0);
      });
    }
  }
  m_painel->setFixedHeight(m_niveis * 25 + 28);
  setFixedHeight(m_niveis * 25 + 93);
}

void TFNetworkMarketing::PCarregaComissoes()
{
  if (m_codigo.trimmed().isEmpty()) return;
  try {
    vendedor::TVendedorBO bo(TConexoesPrograma::get()->CnOrvalis());
    for (const auto& [nivel, c] : bo.FNiveis(m_codigo)) {
      TNumEdit* v = valor(nivel);
      TNumEdit* p = percentual(nivel);
      if (!v || !p) continue;
      v->setValue(c.valor);
      p->setValue(c.percentual);
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFNetworkMarketing::BtOkClick()
{
  if (!m_codigo.trimmed().isEmpty()) {
    QList<vendedor::TNivelComissao> niveis;
    for (int i = 1; i <= m_niveis; ++i) niveis.append({valor(i)->Value(), percentual(i)->Value()});
    try {
      vendedor::TVendedorBO(TConexoesPrograma::get()->CnOrvalis()).PGravaNiveis(m_codigo, niveis);
    } catch (const EErro&) {
      TMessageUtil::FErro(QStringLiteral("Ocorreu um erro ao gravar as comissões!"));
      return;
    }
  }
  accept();
}

bool TFNetworkMarketing::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress && qobject_cast<TNumEdit*>(alvo)) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const QString t = k->text();
    const bool permitida = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                           k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_Left ||
                           k->key() == Qt::Key_Right || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Escape ||
                           k->key() == Qt::Key_Home || k->key() == Qt::Key_End || k->key() == Qt::Key_Delete ||
                           t == u"," || (t.size() == 1 && t[0].isDigit());
    if (!permitida) return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

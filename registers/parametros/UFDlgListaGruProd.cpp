#include "registers/parametros/UFDlgListaGruProd.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UServicosJanelas.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kCampoCodigoGruProd = QStringLiteral("CODGRUPO");
} // namespace

TFDlgListaGruProd::TFDlgListaGruProd(QWidget* pai)
  : QDialog(pai), m_gruProd(new TDadosMemoria(this)), m_grade(new TGradeDados(this)),
    m_btOk(new QPushButton(QStringLiteral("&Ok"), this)), m_btCancela(new QPushButton(QStringLiteral("&Cancela"), this))
{
  setObjectName(QStringLiteral("FDlgListaGruProd"));
  setWindowTitle(QStringLiteral("Seleção de Grupos de Produto"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  m_grade->setObjectName(QStringLiteral("GridGrupos"));
  m_btOk->setObjectName(QStringLiteral("btOk"));
  m_btCancela->setObjectName(QStringLiteral("btCancela"));
  m_btOk->setAutoDefault(false);
  m_btCancela->setAutoDefault(false);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_btOk);
  botoes->addWidget(m_btCancela);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grade);
  layout->addLayout(botoes);
  resize(314, 287);

  // Every group, in the order the database gives them.
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("select CodGrupo as Marca, CodGrupo, Descricao from GruProd"));
  q.Open();
  m_gruProd->carrega(q);
  m_grade->setDados(m_gruProd);
  m_grade->adicionaColuna(QStringLiteral("MARCA"), QStringLiteral("Selec."), 36);
  m_grade->adicionaColuna(kCampoCodigoGruProd, QStringLiteral("Código"), 38);
  m_grade->adicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 204);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->installEventFilter(this);
  if (m_gruProd->RecordCount() > 0) m_grade->setRegistroAtual(0);

  // A marked group: the tooltip background unless it is the current row, and
  // the check mark alone in "Selec.".
  m_grade->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    const bool marcado = FPosicaoNaEscolha(FCodigoDaLinha(i.row())) >= 0;
    const bool atual = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    if (i.column() != 0 && (!marcado || atual)) return false;
    p->fillRect(o.rect, atual ? o.palette.highlight() : marcado ? o.palette.toolTipBase() : o.palette.base());
    if (i.column() != 0) {
      p->setPen(o.palette.color(QPalette::ToolTipText));
      p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, i.data().toString());
    } else if (marcado) {
      QStyleOptionViewItem marca(o);
      marca.rect = QRect(o.rect.center() - QPoint(8, 8), QSize(16, 16));
      marca.state = QStyle::State_On | QStyle::State_Enabled;
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &marca, p);
    }
    return true;
  });
  connect(m_grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { GridGruposDblClick(i.row()); });
  connect(m_btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_btCancela, &QPushButton::clicked, this, &QDialog::reject);
}

TFDlgListaGruProd::~TFDlgListaGruProd() = default;

QString TFDlgListaGruProd::FCodigoDaLinha(int linha) const
{
  return m_gruProd->valor(linha, kCampoCodigoGruProd).toString().trimmed();
}

int TFDlgListaGruProd::FPosicaoNaEscolha(const QString& codigo) const
{
  for (int i = 0; i < m_escolha.size(); ++i)
    if (m_escolha.at(i).compare(codigo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TFDlgListaGruProd::setEscolha(const QString& codigos)
{
  m_escolha.clear();
  const QString texto = QString(codigos).replace(u'/', u'\n').trimmed();
  for (const QString& codigo : texto.split(u'\n'))
    if (!codigo.trimmed().isEmpty()) m_escolha << codigo.trimmed();
  m_grade->repinta();
}

QString TFDlgListaGruProd::FEscolhaTexto() const { return m_escolha.join(u'/'); }

void TFDlgListaGruProd::GridGruposDblClick(int linha)
{
  if (linha < 0 || linha >= m_gruProd->RecordCount()) return;
  const QString codigo = FCodigoDaLinha(linha);
  const int posicao = FPosicaoNaEscolha(codigo);
  if (posicao >= 0) m_escolha.removeAt(posicao);
  else m_escolha << codigo;
  m_grade->repinta();
}

bool TFDlgListaGruProd::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_grade && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Space) {
      GridGruposDblClick(m_grade->registroAtual());
      return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      m_btOk->click();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      m_btCancela->click();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFDlgListaGruProd::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return m_btOk->click();
  if (evento->key() == Qt::Key_Escape) return m_btCancela->click();
  QDialog::keyPressEvent(evento);
}

void TFDlgListaGruProd::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

QString PSelecionaGruposProduto(const QString& codigos)
{
  TFDlgListaGruProd dialogo(QApplication::activeWindow());
  dialogo.setEscolha(codigos);
  if (TExecutorModal::FExecuta(&dialogo) != QDialog::Accepted) return codigos;
  return dialogo.FEscolhaTexto();
}

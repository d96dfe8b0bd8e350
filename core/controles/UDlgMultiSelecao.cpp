#include "core/controles/UDlgMultiSelecao.h"
#include "ui_UDlgMultiSelecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {
const QString kInfoTpLancaBanc = QStringLiteral("InfoTpLancaBanc");
} // namespace

QStringList TFDlgMultiSelecao::FMontaSql(const QString& tabela, const QString& campoCodigo,
                                         const QString& campoDescricao, const QString& condicao)
{
  QStringList sql;
  sql << QStringLiteral("select") << campoCodigo + QStringLiteral(" as Marca,")
      << campoCodigo + QStringLiteral(" as Codigo,");
  if (tabela.toUpper() == QLatin1String("TIPOLAN")) {
    sql << campoDescricao + QStringLiteral(" || ' - ' || ") << QStringLiteral("CASE ")
        << QStringLiteral("   WHEN TIPO = 'D' THEN 'DÉBITO' ") << QStringLiteral("   WHEN TIPO = 'C' THEN 'CRÉDITO' ")
        << QStringLiteral("ELSE TIPO") << QStringLiteral("END AS Descricao");
  } else {
    sql << campoDescricao + QStringLiteral(" as Descricao");
  }
  sql << QStringLiteral("from") << tabela;
  if (!condicao.trimmed().isEmpty()) sql << QStringLiteral("Where ") + condicao;
  if (tabela.toUpper() == QLatin1String("STATUSPREVENDA"))
    sql << QStringLiteral("UNION")
        << QStringLiteral("SELECT '' as Marca,'0' as Codigo, 'Sem Status' as Descricao FROM RDB$DATABASE");
  return sql;
}

TFDlgMultiSelecao::TFDlgMultiSelecao(QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TFDlgMultiSelecao>()), m_dados(new TDadosMemoria(this))
{
  ui->setupUi(this);
  ui->DBGrid1->setDados(m_dados);
  ui->DBGrid1->adicionaColuna(QStringLiteral("Marca"), QStringLiteral("Selec."), 36);
  ui->DBGrid1->adicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), 38);
  ui->DBGrid1->adicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição"), 216);
  ui->DBGrid1->installEventFilter(this);
  ui->BtOk->setDefault(true);
  ui->BtOk->setAutoDefault(false);
  ui->BtInformacao->setVisible(false);
  ui->BtMarcarTodos->setVisible(false);
  ui->BtDesmarcarTodos->setVisible(false);

  ui->DBGrid1->setDesenhoCelula([this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    const QString codigo = m_dados->valor(i.row(), QStringLiteral("Codigo")).toString().trimmed();
    if (!m_marcados.contains(codigo)) return false;
    const bool destacada = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    if (i.column() == 0) {
      p->fillRect(o.rect, destacada ? o.palette.highlight() : o.palette.toolTipBase());
      QStyleOptionViewItem marca(o);
      marca.rect = QRect(o.rect.center() - QPoint(8, 8), QSize(16, 16));
      marca.state = QStyle::State_On | QStyle::State_Enabled;
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &marca, p);
      return true;
    }
    if (destacada) return false;
    p->fillRect(o.rect, o.palette.toolTipBase());
    p->setPen(o.palette.color(QPalette::ToolTipText));
    p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, i.data().toString());
    return true;
  });
  // The tick column shows only the tick.
  connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { PAlternaRegistro(i.row()); });
  connect(ui->BtMarcarTodos, &QPushButton::clicked, this, &TFDlgMultiSelecao::PMarcaTodos);
  connect(ui->BtDesmarcarTodos, &QPushButton::clicked, this, &TFDlgMultiSelecao::PDesmarcaTodos);
  connect(ui->BtInformacao, &QPushButton::clicked, this, [] {
    TMessageUtil::FInformacao(QStringLiteral(
      "Esta seleção de tipos indicará na tela de lançamentos bancários (avulsos), quais tipos de lançamento\r"
      "poderão ser utilizados pelo usuário. Caso nenhum tipo de lançamento seja configurado, todos serão permitidos."));
  });
  connect(ui->BtOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFDlgMultiSelecao::~TFDlgMultiSelecao() = default;

void TFDlgMultiSelecao::PPrepara(const QString& tabela, const QString& campoCodigo, const QString& campoDescricao,
                                 const QString& chaveInformacao, const QString& condicao, const QString& selecao,
                                 const QString& legenda)
{
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  for (const QString& linha : FMontaSql(tabela, campoCodigo, campoDescricao, condicao)) q.SQL().Add(linha);
  q.Open();
  m_dados->carrega(q);
  setWindowTitle(legenda);
  ui->BtInformacao->setVisible(chaveInformacao == kInfoTpLancaBanc);
  const bool status = tabela.toUpper() == QLatin1String("STATUSPREVENDA");
  ui->BtMarcarTodos->setVisible(status);
  ui->BtDesmarcarTodos->setVisible(status);
  m_marcados.clear();
  for (const QString& codigo : FSubstituiTexto(selecao, QStringLiteral("/"), QStringLiteral("\n"), false).split('\n'))
    if (!codigo.isEmpty() && !m_marcados.contains(codigo)) m_marcados << codigo;
  if (m_dados->RecordCount() > 0) ui->DBGrid1->setRegistroAtual(0);
}

QString TFDlgMultiSelecao::FResultado() const
{
  return FSubstituiTexto(m_marcados.join('\n'), QStringLiteral("\n"), QStringLiteral("/"), false);
}

void TFDlgMultiSelecao::PAlternaRegistro(int linha)
{
  if (linha < 0 || linha >= m_dados->RecordCount()) return;
  const QString codigo = m_dados->valor(linha, QStringLiteral("Codigo")).toString().trimmed();
  if (m_marcados.contains(codigo)) m_marcados.removeAll(codigo);
  else m_marcados << codigo;
  ui->DBGrid1->repinta();
}

void TFDlgMultiSelecao::PMarcaTodos()
{
  ui->DBGrid1->setUpdatesEnabled(false);
  for (int l = 0; l < m_dados->RecordCount(); ++l) {
    const QString codigo = m_dados->valor(l, QStringLiteral("Codigo")).toString().trimmed();
    if (!m_marcados.contains(codigo)) m_marcados << codigo;
  }
  ui->DBGrid1->setUpdatesEnabled(true);
  ui->DBGrid1->repinta();
  ui->DBGrid1->setFocus();
}

void TFDlgMultiSelecao::PDesmarcaTodos()
{
  m_marcados.clear();
  ui->DBGrid1->repinta();
}

bool TFDlgMultiSelecao::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == ui->DBGrid1 && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
      PAlternaRegistro(ui->DBGrid1->registroAtual());
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFDlgMultiSelecao::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

void PSelecaoMultipla(const QString& tabela, const QString& campoCodigo, const QString& campoDescricao,
                      QString& resultado, const QString& chaveInformacao, const QString& condicao,
                      const QString& selecaoInicial, const QString& legenda)
{
  resultado = selecaoInicial;
  TFDlgMultiSelecao dialogo(QApplication::activeWindow());
  dialogo.PPrepara(tabela, campoCodigo, campoDescricao, chaveInformacao, condicao, selecaoInicial, legenda);
  if (TExecutorModal::FExecuta(&dialogo) == QDialog::Accepted) resultado = dialogo.FResultado();
}

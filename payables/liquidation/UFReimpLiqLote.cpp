/*
 * Modal window that looks up one liquidation by its number, shows its paid documents in a
 * read-only grid and prints its receipt again. The number is checked first, then the load fills
 * both the grid and m_dados, and printing uses m_dados rather than the grid. The enabled state of
 * the number field doubles as the window's state: enabled means nothing is loaded, disabled means
 * the data shown belongs to that number. Clearing returns to the first state, and happens after
 * each print as well.
 */
#include "payables/liquidation/UFReimpLiqLote.h"
#include "core/base/UExcecao.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns of the grid, hidden ones last.
enum TRqColunaGrade { rqColDocumento, rqColTipo, rqColVencimento, rqColValor, rqColEmpresa, rqColNumLiquidacao, rqColDesconto,
                      // rqColTotal closes the list and so equals the number of columns, 10. The
                      // header labels, the widths and the row values are positional lists in this
                      // same order, so a new column must be added to all of them.
                      rqColFornecedor, rqColJuros, rqColObservacao, rqColTotal };

QString rqValorGrade(double valor) { return FFormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed(); }

const QString kRqTituloAbortada = QStringLiteral("Operação Abortada");

} // namespace

TFReimpLiqLote::TFReimpLiqLote(QWidget* pai, bool todasFiliais) : TFrmBasico(pai), m_todasFiliais(todasFiliais)
{
  setObjectName(QStringLiteral("FReimpLiqLote"));
  setWindowTitle(QStringLiteral("Reimpressão Liquidação em Lote"));
  setModal(true);
  resize(820, 460);

  auto* rotulo = new QLabel(QStringLiteral("Núm. Liq."), this);
  m_numLiq = new QLineEdit(this);
  m_numLiq->setObjectName(QStringLiteral("NumLiq"));
  m_numLiq->setMaxLength(10);
  m_numLiq->setMaximumWidth(120);
  rotulo->setBuddy(m_numLiq);
  auto* linhaNumero = new QHBoxLayout;
  linhaNumero->addWidget(rotulo);
  linhaNumero->addWidget(m_numLiq);
  linhaNumero->addStretch();

  auto* grupo = new QGroupBox(QStringLiteral("Documentos Liquidados"), this);
  m_grade = new QTableWidget(0, rqColTotal, grupo);
  m_grade->setObjectName(QStringLiteral("GradeDocumentos"));
  m_grade->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Tipo"),
                                      QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                      QStringLiteral("Empresa"), QStringLiteral("Liquidação"),
                                      QStringLiteral("Desconto"), QStringLiteral("Fornecedor"),
                                      QStringLiteral("Juros"), QStringLiteral("Observacao")});
  m_grade->setColumnHidden(rqColJuros, true);
  m_grade->setColumnHidden(rqColObservacao, true);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->verticalHeader()->hide();
  m_grade->verticalHeader()->setDefaultSectionSize(22);
  m_grade->setWordWrap(false);
  const int larguras[] = {110, 40, 85, 90, 60, 75, 80, 320, 80, 200};
  for (int c = 0; c < rqColTotal; ++c) m_grade->setColumnWidth(c, larguras[c]);
  auto* corpoGrupo = new QVBoxLayout(grupo);
  corpoGrupo->addWidget(m_grade);

  m_progresso = new QProgressBar(this);
  m_progresso->setObjectName(QStringLiteral("Progresso"));
  m_progresso->hide();

  // Auto-default is turned off so that the dialog does not click a button on Enter by itself; the
  // key is handled in FTeclaEnter.
  auto botao = [this](const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
  };
  m_btLocalizar = botao("BtLocalizar", QStringLiteral("&Localizar"));
  m_btOk = botao("BtOK", QStringLiteral("&Imprimir"));
  m_btLimpar = botao("BtLimpar", QStringLiteral("Li&mpar"));
  m_btSair = botao("BtSair", QStringLiteral("&Sair"));
  // Printing stays disabled until a load has brought at least one document.
  m_btOk->setEnabled(false);
  connect(m_btLocalizar, &QPushButton::clicked, this, &TFReimpLiqLote::BtLocalizarClick);
  connect(m_btOk, &QPushButton::clicked, this, &TFReimpLiqLote::BtOKClick);
  connect(m_btLimpar, &QPushButton::clicked, this, &TFReimpLiqLote::BtLimparClick);
  connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QPushButton* b : {m_btLocalizar, m_btOk, m_btLimpar, m_btSair}) botoes->addWidget(b);

  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(linhaNumero);
  corpo->addWidget(grupo, 1);
  corpo->addWidget(m_progresso);
  corpo->addLayout(botoes);
  setTabOrder(m_numLiq, m_btLocalizar);
  setTabOrder(m_btLocalizar, m_btOk);
  setTabOrder(m_btOk, m_btLimpar);
  setTabOrder(m_btLimpar, m_btSair);
  m_numLiq->setFocus();
}

TFReimpLiqLote::~TFReimpLiqLote() = default;

// Returns true only when the number may be used. A blank field or a failed query keeps the text
// and puts the focus back on it; a malformed or unregistered number clears the whole window.
bool TFReimpLiqLote::FValidaNumeroLiquidacao()
{
  // A disabled field holds a number that was already checked and loaded, so printing passes here
  // without another query.
  if (!m_numLiq->isEnabled()) return true;
  const QString texto = m_numLiq->text().trimmed();
  if (texto.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kRqTituloAbortada,
                          QStringLiteral("O número da liquidação não pode ficar em branco!"));
    TMessageUtil::PFoco(m_numLiq);
    return false;
  }
  bool ok = false;
  // The field takes 10 characters, more than an int can hold: "9999999999" fails here just as
  // "12a" does, since the limit is 2147483647.
  const int numero = texto.toInt(&ok);
  if (!ok) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, kRqTituloAbortada, QStringLiteral("O número da liquidação inválido!"));
    BtLimparClick();
    return false;
  }
  bool registrada = false;
  try {
    registrada = TLiqlotepagarportipoDAO(conexao()).LiquidacaoRegistrada(numero);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível consultar a liquidação.\r") + e.mensagem());
    TMessageUtil::PFoco(m_numLiq);
    return false;
  }
  if (!registrada) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Registro Não Encontrado"),
                          QStringLiteral("O Número da liquidação informado não existe!"));
    BtLimparClick();
    return false;
  }
  TMessageUtil::PFoco(m_btLocalizar);
  return true;
}

// Reads the number again from the field and replaces both grid and m_dados, so an earlier result
// is gone even when the new load fails. Returns true only if the loader succeeded and there is at
// least one document; cheques alone do not count.
bool TFReimpLiqLote::FCarregaLiquidacao()
{
  bool ok = false;
  const int numero = m_numLiq->text().trimmed().toInt(&ok);
  if (!ok) return false;
  m_grade->setRowCount(0);
  m_dados = TDadosReciboLiqLote();
  QString erro;
  bool carregou = false;
  {
    // The inner scope ends the wait cursor before the alert further down is shown.
    TCursorEspera espera;
    // Blocks input on the whole window during the load. Disabled controls cannot hold the focus,
    // which is why the caller sets it again afterwards.
    setEnabled(false);
    m_progresso->setValue(0);
    m_progresso->show();
    try {
      if (TLiqlotepagarportipoDAO(conexao()).LiquidacaoRegistrada(numero)) {
        TOpcoesReciboLiqLote opcoes;
        opcoes.TodasFiliais = m_todasFiliais;
        carregou = TReciboLiqLote::FCarregaLiquidacao(conexao(), numero, opcoes, m_dados, &erro);
      }
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    // Set after the load, so that it holds whatever the loader wrote into m_dados.
    m_dados.Reimpressao = true;
    // Two steps per row loaded.
    const int passos = 2 * int(m_dados.Documentos.size() + m_dados.Cheques.size());
    // The minimum of 1 matters when nothing was loaded, because a Qt progress bar with range 0 to
    // 0 shows a busy indicator.
    m_progresso->setMaximum(std::max(1, passos));
    int passo = 0;
    for (const auto& d : m_dados.Documentos) {
      const int linha = m_grade->rowCount();
      m_grade->insertRow(linha);
      const QStringList valores{d.Documento, d.Tipo, d.Vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                rqValorGrade(d.Valor), d.Empresa, QString::number(d.NumLiquidacao),
                                rqValorGrade(d.Desconto), d.Fornecedor, rqValorGrade(d.Juros), d.Observacao};
      for (int c = 0; c < valores.size(); ++c) {
        auto* item = new QTableWidgetItem(valores.at(c));
        if (c == rqColValor || c == rqColDesconto || c == rqColJuros) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grade->setItem(linha, c, item);
      }
      passo += 2;
      m_progresso->setValue(passo);
    }
    // The loop advances for documents only. With 3 documents and 2 cheques the maximum is 10 and
    // the loop stops at 6; this completes the bar.
    m_progresso->setValue(m_progresso->maximum());
    m_progresso->hide();
    setEnabled(true);
  }
  if (!erro.isEmpty())
    TMessageUtil::FAlerta(QStringLiteral("Não foi possível carregar as movimentações para impressão!\r") + erro);
  return carregou && !m_dados.Documentos.isEmpty();
}

void TFReimpLiqLote::BtLocalizarClick()
{
  if (!FValidaNumeroLiquidacao()) return;
  if (!FCarregaLiquidacao()) {
    m_btOk->setEnabled(false);
    TMessageUtil::FInformacao(QStringLiteral("Não foi encontrado nenhum documento liquidado!"));
    TMessageUtil::PFoco(m_numLiq);
    return;
  }
  // The number stays as loaded until the window is cleared, so that what is
  // printed is always the liquidation shown.
  m_numLiq->setEnabled(false);
  m_btOk->setEnabled(true);
  TMessageUtil::PFoco(m_btOk);
}

void TFReimpLiqLote::BtOKClick()
{
  if (!m_btOk->isEnabled()) return;
  if (!FValidaNumeroLiquidacao()) return;
  // The receipt carries the moment of printing, not that of the load.
  m_dados.DataHora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  TReciboLiqLote::PMostra(m_dados, this);
  BtLimparClick();
}

void TFReimpLiqLote::BtLimparClick()
{
  // The field must be enabled before the focus call at the end, as a disabled widget cannot take
  // focus. Enabling it also makes the next number go through the full check.
  m_numLiq->setEnabled(true);
  m_numLiq->clear();
  m_dados = TDadosReciboLiqLote();
  m_grade->setRowCount(0);
  m_btOk->setEnabled(false);
  TMessageUtil::PFoco(m_numLiq);
}

// Enter in the number field only checks it; on success the focus moves to the locate button, and
// loading waits for that button.
bool TFReimpLiqLote::FTeclaEnter()
{
  if (focusWidget() == m_numLiq) {
    FValidaNumeroLiquidacao();
    return true;
  }
  // Elsewhere, a focused button included, Enter moves to the next control.
  return TFrmBasico::FTeclaEnter();
}

// With rows in the grid, Esc clears the window and stops there; a second Esc finds the grid empty
// and gets the base form's handling.
bool TFReimpLiqLote::FTeclaEsc()
{
  if (m_grade->rowCount() == 0) return TFrmBasico::FTeclaEsc();
  BtLimparClick();
  return true;
}

bool TFReimpLiqLote::FTeclaAcima()
{
  // Inside the grid the up arrow is not taken over, so it can move between rows.
  if (m_grade->hasFocus()) return false;
  return TFrmBasico::FTeclaAcima();
}

void TFReimpLiqLote::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // Spontaneous show events come from the window system, such as restoring a minimized window, and
  // must not move the user's focus.
  if (!evento->spontaneous() && m_numLiq->isEnabled()) m_numLiq->setFocus();
}

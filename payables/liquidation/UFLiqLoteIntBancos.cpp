/*
 * Collects the cheques and bank documents that pay a batch of selected payables, and splits the
 * amount still to be covered among them. The fields at the top hold one entry at a time. Including
 * it runs the checks, stores it in m_entradas and writes the same row number of the grid, so list
 * and grid must change together. Totals, payment date, supplier and the ticked switches come from
 * the context m_ctx, while m_edicao and m_valorEditado tell whether the fields hold a new entry or
 * a stored one. The finished entries are handed out as pre-dated cheques, cheques to issue and
 * copies for printing.
 */
#include "payables/liquidation/UFLiqLoteIntBancos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/util/UVlrExtenso.h"
#include "core/sessao/UFiliais.h"
#include "finance/bancos/UBancos.h"
#include "finance/bancos/UBancosDao.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UPredata.h"
#include "finance/cheques/UPredataDao.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kLbHistorico = QStringLiteral("Pagto Doctos / Fornecedores Diversos");
const QString kLbFormatoData = QStringLiteral("dd/MM/yyyy");

// The order is shared by the header labels in the constructor and by the texts in PEscreveLinha,
// so a new column has to be added in all three places. lbColunas comes last and therefore equals
// the number of columns, 15.
enum { lbColLanc, lbColBanco, lbColAgencia, lbColConta, lbColCheque, lbColValor, lbColEmissao, lbColEntrada,
       lbColHistorico, lbColNominal, lbColDescBanco, lbColNomeEmpresa, lbColExtenso, lbColDataExtenso,
       lbColIndexConta, lbColunas };

// Cuts the text to the width and pads it with blanks to exactly that width: with 22, "CONTA: 123"
// (10 characters) gets 12 blanks after it.
QString lbBloco(const QString& texto, int largura) { return texto.left(largura).trimmed().leftJustified(largura, ' '); }

// Tells whether a date field holds nothing but its mask: "__/__/____" and "" are empty,
// "1_/__/____" is not.
bool lbVazia(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

QString lbCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// Brazilian format with two decimals, whatever the system locale: 1234.5 becomes "1.234,50".
QString lbValorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The amount in words, in capitals. An amount that the converter refuses with EErro gives an empty
// text, so a grid row or a copy can still be made.
QString lbExtenso(double valor)
{
  TVlrExtenso e;
  e.SetMoedaNoSingular(QStringLiteral("Real"));
  e.SetMoedaNoPlural(QStringLiteral("Reais"));
  e.SetTipoDoTexto(TTipoTexto::ttMaiuscula);
  try {
    e.SetValor(valor);
  } catch (const EErro&) {
    return QString();
  }
  return e.Extenso().trimmed().toUpper();
}
} // namespace

// Builds the page, then loads the accounts and resets everything. Both steps already call the
// context (connection, branch, totals), so it must be able to answer before the page is created.
TFLiqLoteIntBancos::TFLiqLoteIntBancos(const TContextoLiqLoteBancos& contexto, QWidget* pai)
    : QWidget(pai), m_ctx(contexto)
{
  setObjectName(QStringLiteral("TabIntBancos"));
  cbxConta = new TComboLookup(this);
  cbxConta->setObjectName(QStringLiteral("cbxConta"));
  // The account descriptions are padded with blanks into columns, which line up only in a
  // fixed-width font.
  cbxConta->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  NumCheque = new QLineEdit(this);
  NumCheque->setObjectName(QStringLiteral("NumCheque"));
  NumCheque->setMaxLength(6);
  VlrCheque = pgValor(this, "VlrCheque");
  VlrCheque->setShowSeparator(true);
  Dt_Emissao = pgEditData(this, "Dt_EmissaoCheque");
  Dt_Entrada = pgEditData(this, "Dt_Entrada");
  HistoricoPredata = new QLineEdit(this);
  HistoricoPredata->setObjectName(QStringLiteral("HistoricoPredata"));
  HistoricoPredata->setMaxLength(60);
  Nominal = new QLineEdit(this);
  Nominal->setObjectName(QStringLiteral("Nominal"));
  Nominal->setMaxLength(30);
  pgMaiusculas(Nominal);
  Nominal->setEnabled(false);
  VlrTotalSelec2 = pgValor(this, "VlrTotalSelec2");
  VlrTotalSelec2->setShowSeparator(true);
  VlrTotalSelec2->setReadOnly(true);
  ndtValorRestante = pgValor(this, "ndtValorRestante");
  ndtValorRestante->setShowSeparator(true);
  ndtValorRestante->setReadOnly(true);
  btnIncluir = pgBotao(this, QStringLiteral("&Incluir"), "btnIncluir");
  btnLimpar = pgBotao(this, QStringLiteral("&Limpar"), "btnLimpar");

  dbgPredatados = new QTableWidget(this);
  dbgPredatados->setObjectName(QStringLiteral("dbgPredatados"));
  dbgPredatados->setColumnCount(lbColunas);
  dbgPredatados->setHorizontalHeaderLabels(
    {QStringLiteral("Lançamento"), QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
     QStringLiteral("Cheque"), QStringLiteral("Valor"), QStringLiteral("Data de Emissão"),
     QStringLiteral("Data de Entrada"), QStringLiteral("Histórico"), QStringLiteral("Nominal"),
     QStringLiteral("DescricaoBanco"), QStringLiteral("NomeEmpresa"), QStringLiteral("ValorExtenso"),
     QStringLiteral("DataExtenso"), QStringLiteral("IndexConta")});
  // The columns from lbColDescBanco on (10 to 14) are filled for each row but not shown.
  for (int c = lbColDescBanco; c < lbColunas; ++c) dbgPredatados->setColumnHidden(c, true);
  PAjustaColunasAosTitulos(dbgPredatados);
  dbgPredatados->verticalHeader()->setVisible(false);
  dbgPredatados->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgPredatados->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgPredatados->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgPredatados->installEventFilter(this);

  auto* g = new QGridLayout;
  auto rot = [this](const QString& t) { return new QLabel(t, this); };
  g->addWidget(rot(QStringLiteral("Banco / Agência / Conta")), 0, 0);
  g->addWidget(cbxConta, 0, 1, 1, 5);
  g->addWidget(rot(QStringLiteral("Cheque/Docto")), 1, 0);
  g->addWidget(NumCheque, 1, 1);
  g->addWidget(rot(QStringLiteral("Valor")), 1, 2);
  g->addWidget(VlrCheque, 1, 3);
  g->addWidget(rot(QStringLiteral("Data Emissão")), 2, 0);
  g->addWidget(Dt_Emissao, 2, 1);
  g->addWidget(rot(QStringLiteral("Data Entrada")), 2, 2);
  g->addWidget(Dt_Entrada, 2, 3);
  g->addWidget(rot(QStringLiteral("Histórico")), 3, 0);
  g->addWidget(HistoricoPredata, 3, 1, 1, 3);
  g->addWidget(rot(QStringLiteral("Nominal")), 4, 0);
  g->addWidget(Nominal, 4, 1, 1, 3);
  g->addWidget(btnIncluir, 1, 4);
  g->addWidget(btnLimpar, 2, 4);
  g->addWidget(rot(QStringLiteral("Total Selecionado")), 3, 4);
  g->addWidget(VlrTotalSelec2, 3, 5);
  g->addWidget(rot(QStringLiteral("Valor Restante")), 4, 4);
  g->addWidget(ndtValorRestante, 4, 5);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(rot(QStringLiteral("As datas do cheque só podem ser editadas caso a operação integre com pré-datados.")));
  v->addWidget(dbgPredatados, 1);

  connect(btnIncluir, &QPushButton::clicked, this, &TFLiqLoteIntBancos::btnIncluirClick);
  connect(btnLimpar, &QPushButton::clicked, this, &TFLiqLoteIntBancos::btnLimparClick);
  // Typing a number proposes the whole remaining amount, but only while the amount is zero, so a
  // typed amount is kept. textEdited reacts to the user alone: the setText calls in PEditaLinha
  // and PLimpaCampos do not trigger it.
  connect(NumCheque, &QLineEdit::textEdited, this, [this] {
    if (VlrCheque->Value() == 0) VlrCheque->setValue(FValorRestante());
  });
  connect(dbgPredatados, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { PEditaLinha(linha); });
  cbxConta->installEventFilter(this);

  // The accounts come before the reset, which leaves the page disabled and empty until
  // PHabilitaEntrada opens it.
  PCarregaContas();
  PLimpaTudo();
}

TFLiqLoteIntBancos::~TFLiqLoteIntBancos() = default;

// Joins three blocks of 33, 33 and 22 characters into one line of 88. A long bank or agency name
// is cut at its block, so the next block still starts in its column.
QString TFLiqLoteIntBancos::FDescricaoConta(const QString& banco, const QString& nomeBanco, const QString& agencia,
                                            const QString& nomeAgencia, const QString& conta)
{
  return lbBloco(QStringLiteral("BANCO: ") + banco + QStringLiteral(" - ") + nomeBanco, 33) +
         lbBloco(QStringLiteral("AGÊNCIA: ") + agencia + QStringLiteral(" - ") + nomeAgencia, 33) +
         lbBloco(QStringLiteral("CONTA: ") + conta, 22);
}

// Fills the list and m_contas in step: the key of a list item is its index in m_contas. Entries
// keep that index in indiceConta, so reloading while entries exist could make them point to
// another account.
void TFLiqLoteIntBancos::PCarregaContas()
{
  m_contas.clear();
  cbxConta->clear();
  try {
    // The accounts of the logged branch and those of no branch, each with
    // its bank and agency (an account whose bank or agency is missing is not
    // listed).
    TContasDao dao(m_ctx.conexao());
    // COALESCE turns a null CODEMPRESA into 'ZZ', since a null would never match the IN list.
    const std::unique_ptr<TColContas> contas =
      dao.Listar(QStringLiteral("COALESCE(CONTAS.CODEMPRESA, 'ZZ') IN (:PCODEMPRESA, 'ZZ')"),
                 {{QStringLiteral("PCODEMPRESA"), m_ctx.filial()}});
    for (int i = 0; contas && i < contas->Count(); ++i) {
      const TContas* conta = contas->GetItem(i);
      TContaLista c;
      // An account of no branch may have no branch object, and its company code then stays empty.
      c.codEmpresa = conta->GetFilial() ? conta->GetFilial()->GetCodempresa().trimmed() : QString();
      c.banco = conta->GetBanco()->GetCodbanco().trimmed();
      c.agencia = conta->GetAgencia()->GetCodagen().trimmed();
      c.conta = conta->GetConta().trimmed();
      c.nomeBanco = conta->GetBanco()->GetNomebanco().trimmed();
      c.nomeAgencia = conta->GetAgencia()->GetNomeagen().trimmed();
      // The key is taken before the account is appended, so the first item gets 0, the same as its
      // index.
      cbxConta->adicionaItem(FDescricaoConta(c.banco, c.nomeBanco, c.agencia, c.nomeAgencia, c.conta),
                             int(m_contas.size()));
      m_contas << c;
    }
  } catch (const EErro& e) {
    // A failure halfway may leave some accounts loaded. Both lists are emptied so that no partial
    // choice is offered.
    m_contas.clear();
    cbxConta->clear();
    TMessageUtil::FErro(QStringLiteral("Não foi possível carregar as contas bancárias.\rMotivo: ") + e.mensagem());
  }
  cbxConta->setKeyValue(QVariant());
}

// Index in m_contas of the account chosen, or -1 when nothing is chosen or the key is out of
// range. Callers must rule out -1 before using it with at().
int TFLiqLoteIntBancos::FContaSelecionada() const
{
  const QVariant k = cbxConta->KeyValue();
  if (k.isNull()) return -1;
  const int i = k.toInt();
  return i >= 0 && i < m_contas.size() ? i : -1;
}

// Opens or closes the entry fields. The dates need both flags, so preData alone opens nothing.
// Fields that close are also emptied, so that no old value remains in a field the user can't
// reach. Entries already in the grid are not touched.
void TFLiqLoteIntBancos::PHabilitaEntrada(bool bancoOuPreData, bool preData)
{
  for (QWidget* w : {static_cast<QWidget*>(cbxConta), static_cast<QWidget*>(NumCheque),
                     static_cast<QWidget*>(VlrCheque), static_cast<QWidget*>(btnIncluir),
                     static_cast<QWidget*>(btnLimpar)})
    w->setEnabled(bancoOuPreData);
  if (!bancoOuPreData) {
    cbxConta->setKeyValue(QVariant());
    NumCheque->clear();
    VlrCheque->setValue(0);
  }
  Dt_Emissao->setEnabled(bancoOuPreData && preData);
  Dt_Entrada->setEnabled(bancoOuPreData && preData);
  if (!Dt_Emissao->isEnabled()) {
    Dt_Emissao->clear();
    Dt_Entrada->clear();
  }
}

void TFLiqLoteIntBancos::PHistoricoPadrao(bool habilitado)
{
  HistoricoPredata->setEnabled(habilitado);
  HistoricoPredata->setText(habilitado ? kLbHistorico : QString());
}

// Back to the initial state, entries included. The history is blanked after PLimpaCampos, which
// would otherwise put the standard text back into an enabled field, and the remaining amount is
// recalculated last, from the emptied list.
void TFLiqLoteIntBancos::PLimpaTudo()
{
  m_entradas.clear();
  dbgPredatados->setRowCount(0);
  m_edicao = -1;
  m_valorEditado = 0;
  PLimpaCampos();
  PHabilitaEntrada(false, false);
  PHistoricoPadrao(false);
  PAtualizaRestante();
}

// Empties the fields and ends any edit, leaving the stored entries as they are. It doesn't refresh
// the amounts shown: callers do that with PAtualizaRestante afterwards, because resetting
// m_valorEditado changes the remaining amount.
void TFLiqLoteIntBancos::PLimpaCampos()
{
  cbxConta->setKeyValue(QVariant());
  NumCheque->clear();
  VlrCheque->setValue(0);
  Dt_Emissao->clear();
  Dt_Entrada->clear();
  if (HistoricoPredata->isEnabled()) HistoricoPredata->setText(kLbHistorico);
  Nominal->clear();
  btnIncluir->setText(QStringLiteral("&Incluir"));
  m_edicao = -1;
  m_valorEditado = 0;
}

double TFLiqLoteIntBancos::FTotalCheques() const
{
  double t = 0;
  for (const TEntrada& e : m_entradas) t += e.valor;
  return t;
}

int TFLiqLoteIntBancos::FQuantidade() const { return int(m_entradas.size()); }

// What the cheques still have to cover: the selected total less cash, credit used and the entries
// made. While an entry is edited it is still in the list, so its old amount is added back. With
// 1000 selected, 200 in cash and entries of 300 and 100, 400 remain; editing the 300 entry raises
// this to 700. Rounding to cents keeps floating-point residue out of the comparisons.
double TFLiqLoteIntBancos::FValorRestante() const
{
  return FArredondaDecimais(m_ctx.totalSelecionado() - m_ctx.valorCaixa() - m_ctx.creditoUtilizado() -
                              FTotalCheques() + m_valorEditado,
                            2);
}

void TFLiqLoteIntBancos::PAtualizaRestante()
{
  VlrTotalSelec2->setValue(m_ctx.totalSelecionado());
  ndtValorRestante->setValue(FValorRestante());
}

// The kind of entry is shown only when both the bank and the pre-dated switches are ticked.
// showEvent calls this each time the page appears, since the switches are read from the context.
void TFLiqLoteIntBancos::PAjustaColunas()
{
  dbgPredatados->setColumnHidden(lbColLanc, !(m_ctx.chkBancosMarcado() && m_ctx.chkPreDataMarcado()));
}

void TFLiqLoteIntBancos::showEvent(QShowEvent* evento)
{
  QWidget::showEvent(evento);
  PAjustaColunas();
  emit statusMensagem(QStringLiteral("Selecione um registro e pressione a tecla \"E\" ou dê duplo clique para editar "
                                     "ou aperte \"DELETE\" para excluir."));
  if (cbxConta->isEnabled()) cbxConta->setFocus();
}

// ---------------------------------------------------------------------------
// Checks of an entry

bool TFLiqLoteIntBancos::FContaBancariaSelecionada()
{
  // A disabled list passes without a choice. btnIncluirClick can still rely on an index, because
  // PHabilitaEntrada enables the button and the list together.
  if (!cbxConta->isEnabled() || FContaSelecionada() >= 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("É necessário selecionar uma Conta Bancária."));
  TMessageUtil::PFoco(cbxConta);
  if (cbxConta->isVisible()) cbxConta->showPopup();
  return false;
}

// Checks the number against the pre-dated cheques and then the bank movements already recorded for
// the account. Entries that are only in the grid are not looked at here; FChequeNaGrade compares
// those.
bool TFLiqLoteIntBancos::NumChequeExit2()
{
  // The payment method gives the bank entry type; its refusal is shown and the entry goes on.
  m_ctx.validaForma();
  // validaForma runs before this because tipoLanPag(), used in the movement search below, depends
  // on the payment method.
  const QString numero = NumCheque->text().trimmed();
  if (numero.isEmpty()) return pgRecusa(NumCheque, QStringLiteral("Cheque/documento não pode ficar em branco. "), false);
  const int i = FContaSelecionada();
  // Without an account there is nothing to search by, so only the blank check applies. On include
  // the account has already been checked.
  if (i < 0) return true;
  const TContaLista& c = m_contas.at(i);
  TConsulta q(m_ctx.conexao());
  q.setSQL(QStringLiteral("Select First 1 NUMCHEQUE From PREDATA Where CODEMPRESA = :PE And CODBANCO = :PB And "
                          "CODAGEN = :PA And CONTA = :PC And NUMCHEQUE = :PN"));
  q.ParamByName(QStringLiteral("PE")).setAsString(c.codEmpresa);
  q.ParamByName(QStringLiteral("PB")).setAsString(c.banco);
  q.ParamByName(QStringLiteral("PA")).setAsString(c.agencia);
  q.ParamByName(QStringLiteral("PC")).setAsString(c.conta);
  q.ParamByName(QStringLiteral("PN")).setAsString(numero);
  q.Open();
  if (!q.IsEmpty()) return pgRecusa(NumCheque, QStringLiteral("Cheque pré-datado já cadastrado."), true);
  TConsulta m(m_ctx.conexao());
  if (FLocalizaMoviBanco(m, m_ctx.filial(), QString(), c.banco, c.agencia, c.conta, QString(), QString(),
                         m_ctx.tipoLanPag(), numero, true))
    return pgRecusa(NumCheque, QStringLiteral("Cheque/documento já emitido no movimento bancário."), true);
  return true;
}

// The amount is rounded to cents before it is compared, so 0.004 counts as zero and is refused.
// With 150.00 remaining, 150.00 passes and 150.01 does not.
bool TFLiqLoteIntBancos::VlrChequeExit2()
{
  if (VlrCheque->text().trimmed().isEmpty())
    return pgRecusa(VlrCheque, QStringLiteral("Valor do cheque não pode ficar em branco."), false);
  const double v = FArredondaDecimais(VlrCheque->Value(), 2);
  if (v <= 0) return pgRecusa(VlrCheque, QStringLiteral("Valor do cheque deve ser maior que zero."), false);
  if (v > FValorRestante())
    return pgRecusa(VlrCheque,
                    QStringLiteral("Valor do cheque deve ser menor ou igual ao valor restante dos documentos "
                                   "selecionados."),
                    false);
  return true;
}

// Disabled dates are not checked. Each open one is completed and written back to its field,
// because btnIncluirClick later parses that same text as dd/MM/yyyy.
bool TFLiqLoteIntBancos::FValidaDatasCheque()
{
  if (Dt_Emissao->isEnabled() && lbVazia(Dt_Emissao->text()))
    return pgRecusa(Dt_Emissao, QStringLiteral("Informe a Data de Emissão!"), false);
  if (Dt_Entrada->isEnabled() && lbVazia(Dt_Entrada->text()))
    return pgRecusa(Dt_Entrada, QStringLiteral("Informe a Data de Entrada!"), false);
  for (QLineEdit* d : {Dt_Emissao, Dt_Entrada}) {
    if (!d->isEnabled()) continue;
    d->setText(pgCompletaData(d->text()));
    if (!QDate::fromString(d->text().trimmed(), kLbFormatoData).isValid())
      return pgRecusa(d, QStringLiteral("Data inválida."), true);
  }
  // Testing the emission date alone is enough, as PHabilitaEntrada opens and closes both dates
  // together.
  if (Dt_Emissao->isEnabled() && !FValidaPeriodo(Dt_Emissao, Dt_Entrada, QStringLiteral("Data de Emissão"),
                                                 QStringLiteral("Data de Entrada"), QStringLiteral("Fim")))
    return false;
  return true;
}

// Compares bank, agency, account and number with the other entries. The row being edited is passed
// in ignorar, otherwise saving it with its number unchanged would find itself; -1 skips none.
bool TFLiqLoteIntBancos::FChequeNaGrade(const TEntrada& e, int ignorar) const
{
  for (int i = 0; i < m_entradas.size(); ++i) {
    if (i == ignorar) continue;
    const TEntrada& o = m_entradas.at(i);
    if (o.banco == e.banco && o.agencia == e.agencia && o.conta == e.conta && o.numero == e.numero) return true;
  }
  return false;
}

// Adds the entry in the fields, or replaces the one being edited. The checks stop at the first
// refusal, and the account check must stay first because the index it guarantees is used right
// after.
void TFLiqLoteIntBancos::btnIncluirClick()
{
  if (!btnIncluir->isEnabled()) return;
  if (!FContaBancariaSelecionada() || !NumChequeExit2() || !VlrChequeExit2() || !FValidaDatasCheque() ||
      !m_ctx.validaDtPagto())
    return;
  // The entry is built whole and checked before any list changes.
  const TContaLista& c = m_contas.at(FContaSelecionada());
  TEntrada e;
  e.indiceConta = FContaSelecionada();
  e.codEmpresa = c.codEmpresa;
  e.banco = c.banco;
  e.agencia = c.agencia;
  e.conta = c.conta;
  e.numero = NumCheque->text().trimmed();
  e.valor = FArredondaDecimais(VlrCheque->Value(), 2);
  e.historico = HistoricoPredata->text().trimmed();
  e.codFornec = m_ctx.codFornec();
  e.dataPagto = m_ctx.dataPagto();
  // The payee: the typed one when the field is open, else the cheque's own bank.
  e.nominal = Nominal->isEnabled() ? Nominal->text().trimmed() : c.nomeBanco.left(30);
  e.preDatado = Dt_Emissao->isEnabled() && !lbVazia(Dt_Emissao->text());
  if (e.preDatado) {
    e.emissao = QDateTime(QDate::fromString(Dt_Emissao->text().trimmed(), kLbFormatoData), QTime(0, 0));
    e.entrada = QDateTime(QDate::fromString(Dt_Entrada->text().trimmed(), kLbFormatoData), QTime(0, 0));
  } else {
    // With no dates typed, both take the current date and time, so the grid and the copies still
    // have a date to show.
    e.emissao = e.entrada = QDateTime::currentDateTime();
  }
  if (m_ctx.chkPreDataMarcado()) {
    TPredata p;
    p.SetCodempresa(e.codEmpresa);
    p.SetCodbanco(e.banco);
    p.SetCodagen(e.agencia);
    p.SetConta(e.conta);
    p.SetNumcheque(e.numero);
    // The recorded pre-dated cheques are searched first, then the grid. Either refusal leaves the
    // fields, the list and an edit in progress unchanged.
    if (TPredataDao(m_ctx.conexao()).Existe(p)) {
      pgRecusa(NumCheque, QStringLiteral("Esse pré-datado já foi cadastrado, não é possível gravá-lo novamente."), true);
      return;
    }
    if (FChequeNaGrade(e, m_edicao)) {
      pgRecusa(NumCheque,
               QStringLiteral("Esse pré-datado já consta na grade de cheques/documentos, não é possível inseri-lo "
                              "novamente."),
               true);
      return;
    }
  }
  // m_edicao is -1 for a new entry, which is then appended at the same position in list and grid.
  int linha = m_edicao;
  if (linha >= 0 && linha < m_entradas.size()) {
    m_entradas[linha] = e;
  } else {
    linha = int(m_entradas.size());
    m_entradas << e;
    dbgPredatados->insertRow(linha);
  }
  PEscreveLinha(linha, e);
  // Clearing comes before recalculating: it resets m_valorEditado, which would otherwise add the
  // old amount of an edited entry to the remaining amount once more.
  PLimpaCampos();
  PAtualizaRestante();
  // While something remains the next entry can be typed at once; when all is covered the focus
  // goes to the confirmation.
  if (FValorRestante() > 0) cbxConta->setFocus();
  else m_ctx.focaOk();
}

void TFLiqLoteIntBancos::PEscreveLinha(int linha, const TEntrada& e)
{
  const QStringList textos = {
    e.preDatado ? QStringLiteral("Pré-datado") : QStringLiteral("Bancário"),
    e.banco,
    e.agencia,
    e.conta,
    e.numero,
    lbValorTexto(e.valor),
    e.emissao.date().toString(kLbFormatoData),
    e.entrada.date().toString(kLbFormatoData),
    e.historico,
    e.nominal,
    m_contas.value(e.indiceConta).nomeBanco,
    NomeFilialAtual,
    lbExtenso(e.valor),
    TFuncoesTexto::FDataPorExtenso(e.emissao),
    QString::number(e.indiceConta)};
  // setItem takes ownership of the new item and deletes the one it replaces, so rewriting an
  // edited row leaks nothing.
  for (int c = 0; c < textos.size(); ++c) dbgPredatados->setItem(linha, c, new QTableWidgetItem(textos.at(c)));
  dbgPredatados->item(linha, lbColValor)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TFLiqLoteIntBancos::btnLimparClick()
{
  PLimpaCampos();
  PAtualizaRestante();
}

// Brings a stored entry back into the fields. It stays in the list until it is saved, so "&Limpar"
// abandons the edit without losing it. The dates return only for a pre-dated entry and while the
// date fields are open.
void TFLiqLoteIntBancos::PEditaLinha(int linha)
{
  if (linha < 0 || linha >= m_entradas.size()) return;
  const TEntrada& e = m_entradas.at(linha);
  m_edicao = linha;
  cbxConta->setKeyValue(e.indiceConta);
  NumCheque->setText(e.numero);
  VlrCheque->setValue(e.valor);
  if (e.preDatado && Dt_Emissao->isEnabled()) {
    Dt_Emissao->setText(e.emissao.date().toString(kLbFormatoData));
    Dt_Entrada->setText(e.entrada.date().toString(kLbFormatoData));
  }
  Nominal->setText(e.nominal);
  HistoricoPredata->setText(e.historico);
  // Set before PAtualizaRestante, so that the entry's own amount is available again: an entry that
  // used up the last 300 can be saved again with 300.
  m_valorEditado = e.valor;
  btnIncluir->setText(QStringLiteral("&Salvar"));
  PAtualizaRestante();
  if (cbxConta->isEnabled()) cbxConta->setFocus();
}

void TFLiqLoteIntBancos::PExcluiLinha(int linha)
{
  if (linha < 0 || linha >= m_entradas.size()) return;
  // Deleting the row being edited ends the edit. Deleting a row above it moves it up by one: with
  // row 3 in edit, removing row 1 makes it row 2. m_edicao must follow, or saving would overwrite
  // another entry.
  if (linha == m_edicao) PLimpaCampos();
  else if (m_edicao > linha) --m_edicao;
  m_entradas.removeAt(linha);
  dbgPredatados->removeRow(linha);
  PAtualizaRestante();
}

// Handles the keys of the grid. Tab leaves the grid instead of moving from cell to cell. E and
// Delete are consumed even when the user declines the question, so the table doesn't process them
// as well.
bool TFLiqLoteIntBancos::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (alvo == dbgPredatados) {
      const int linha = dbgPredatados->currentRow();
      if (k->key() == Qt::Key_Tab) {
        focusNextChild();
        return true;
      }
      if (k->key() == Qt::Key_E && linha >= 0) {
        if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja editar este cheque/documento?"))) PEditaLinha(linha);
        return true;
      }
      if (k->key() == Qt::Key_Delete && linha >= 0) {
        if (TMessageUtil::FConfirmacao(QStringLiteral("Deseja deletar este cheque/documento?"))) PExcluiLinha(linha);
        return true;
      }
    }
  }
  return QWidget::eventFilter(alvo, evento);
}

// Builds a new list at each call, with one item for each entry in grid order. Bank documents are
// included too, marked by -1 in the batch number, so whoever reads the list has to tell them apart
// by that.
std::unique_ptr<TColPredata> TFLiqLoteIntBancos::FPredatados() const
{
  auto lista = std::make_unique<TColPredata>();
  for (const TEntrada& e : m_entradas) {
    TPredata* p = lista->Adiciona();
    p->SetCodempresa(e.codEmpresa);
    p->SetCodbanco(e.banco);
    p->SetCodagen(e.agencia);
    p->SetConta(e.conta);
    p->SetNumcheque(e.numero);
    p->SetVlrcheque(e.valor);
    p->SetDt_emissao(e.emissao);
    p->SetDt_entrada(e.entrada);
    p->SetHistorico(e.historico);
    p->SetLancado(QStringLiteral("N"));
    p->SetCodmoeda(QStringLiteral("01"));
    p->SetCodfornec(e.codFornec);
    // A bank document (no emission date typed) is no pre-dated cheque.
    p->SetNumliqlotepagar(e.preDatado ? 0 : -1);
  }
  return lista;
}

std::unique_ptr<TColChemiti> TFLiqLoteIntBancos::FChemitis() const
{
  auto lista = std::make_unique<TColChemiti>();
  for (const TEntrada& e : m_entradas) {
    TChemiti* c = lista->Adiciona();
    c->SetCodempresa(e.codEmpresa);
    c->SetCodbanco(e.banco);
    c->SetCodagen(e.agencia);
    c->SetConta(e.conta);
    c->SetNumcheque(e.numero);
    c->SetValorcheque(e.valor);
    // The issue date is the payment date in the context at the time of this call, at midnight, and
    // not the emission date kept in the entry.
    c->SetDt_emissao(QDateTime(m_ctx.dataPagto(), QTime(0, 0)));
    c->SetEmitido(QStringLiteral("N"));
    c->SetGerarbanco(QStringLiteral("S"));
    c->SetNominal(e.nominal);
    c->SetCodfornec(e.codFornec);
    c->SetHistorico(e.historico);
  }
  return lista;
}

// Data for the printed copies, with the bank name looked up through the entry's account index. The
// amount goes both as a number and in words; the words are empty if the converter refused it.
QList<TCopiaChequeLote> TFLiqLoteIntBancos::FCopias() const
{
  QList<TCopiaChequeLote> r;
  for (int i = 0; i < m_entradas.size(); ++i) {
    const TEntrada& e = m_entradas.at(i);
    TCopiaChequeLote c;
    c.Banco = e.banco;
    c.Agencia = e.agencia;
    c.Conta = e.conta;
    c.Cheque = e.numero;
    c.Historico = e.historico;
    c.Nominal = e.nominal;
    c.DescricaoBanco = m_contas.value(e.indiceConta).nomeBanco;
    c.NomeEmpresa = NomeFilialAtual;
    c.ValorExtenso = lbExtenso(e.valor);
    c.DataExtenso = TFuncoesTexto::FDataPorExtenso(e.emissao);
    c.Valor = e.valor;
    c.DataEmissao = e.emissao.date();
    c.DataEntrada = e.entrada.date();
    c.PreDatado = e.preDatado;
    r << c;
  }
  return r;
}

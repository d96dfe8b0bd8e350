/*
 * Finds the registered cheque that a band belongs to and hands it to the caller when it suits the
 * work in hand. CodBarraChange runs the whole path: FLeBanda splits the band, CONFLEITOR tells
 * where the account sits, FLocalizaCheque searches PRETERC with what the boxes show, and
 * validaModo applies the rules of ModoCaptura. m_cheque is set only when all of these succeed, and
 * BtOkClick, FValorCheque and the grid methods go by it. The caller has to set the mode, the
 * filters and the periods before a band arrives.
 */
#include "registers/leitorcheque/UFCapturaCheques.h"
#include "registers/leitorcheque/UControlesLeitor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "finance/chequesrecebidos/UPretercDaoImpl.h"
#include "finance/comum/UDataZero.h"
#include "registers/leitorcheque/UBandaCheque.h"
#include "registers/leitorcheque/UConfgLeitora.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The agency's 4 digits get a leading zero here, 1234 becoming 01234, and the PRETERC search uses
// that form.
constexpr int kCapLarguraAgencia = 5;
const QString kCapFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kCapMascaraValor = QStringLiteral("###,###,##0.00");
// A document number with its punctuation and no digits. The spaces count: PMostraCheque compares
// the stored text with this and the next constant exactly.
const QString kCapCpfVazio = QStringLiteral("   .   .   -  ");
const QString kCapCnpjVazio = QStringLiteral("  .   .   /    -  ");

// A period end as the caller set it; a text that is no date fails the reading.
QDate capDataDoPeriodo(const QString& texto)
{
  const QDate d = QDate::fromString(texto.trimmed(), kCapFormatoData);
  // An empty text throws as well, so a period end left blank does not mean a period without
  // limits.
  if (!d.isValid()) throw EConversao(QStringLiteral("'%1' não é uma data válida.").arg(texto));
  return d;
}

bool capNoPeriodo(const QDate& d, const QString& inicio, const QString& fim)
{
  return d >= capDataDoPeriodo(inicio) && d <= capDataDoPeriodo(fim);
}

QString capTextoData(const QDateTime& d) { return d == FDataZero() ? QString() : d.date().toString(kCapFormatoData); }

QString capCelula(const QTableWidget* grade, int linha, int coluna)
{
  const QTableWidgetItem* i = grade->item(linha, coluna);
  return i ? i->text().trimmed() : QString();
}

// BANCOS.NOMEBANCO of the bank; empty when there is none.
QString capNomeBanco(const QString& codigo)
{
  if (codigo.trimmed().isEmpty()) return {};
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :CODBANCO"));
    q.ParamByName(QStringLiteral("CODBANCO")).setAsString(codigo);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    // A failed query gives no name, just like an unknown bank: the name is for display and does
    // not stop the reading.
    return {};
  }
}

void capEscreve(QTableWidget* grade, int linha, int coluna, const QString& texto)
{
  // The grid takes ownership of the item and deletes the one it replaces.
  grade->setItem(linha, coluna, new QTableWidgetItem(texto));
}
} // namespace

// A found cheque with the null state of its CHDEVOLVIDO and DT_BAIXA columns, which the checks
// need next to the values. FLocalizaCheque fills it; on acceptance CodBarraChange moves the cheque
// out and the rest is dropped.
struct TFCapturaCheques::TLido {
  std::unique_ptr<TPreterc> cheque;
  bool chDevolvidoNulo = true;
  bool dtBaixaNula = true;
};

TFCapturaCheques::TFCapturaCheques(QWidget* pai) : TFrmBasico(pai)
{
  // The caller reads the cheque after the window ended, then frees it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FCapturaCheques"));
  setWindowTitle(QStringLiteral("Captura de Cheques"));
  setModal(true);

  auto* raiz = new QVBoxLayout(this);
  auto* grade = new QGridLayout;
  raiz->addLayout(grade);
  const auto rotulo = [&](const QString& t, int l, int c = 0) { grade->addWidget(new QLabel(t, this), l, c); };

  m_codBarra = new QLineEdit(this);
  m_codBarra->setObjectName(QStringLiteral("CodBarra"));
  m_codBarra->setToolTip(QStringLiteral("Passe o Cheque no Leitor"));
  m_codBanco = leitorcheque::FMostrador(this, "CodBanco", 4);
  m_mostraBanco = leitorcheque::FMostrador(this, "MostraBanco", 0);
  m_codAgen = leitorcheque::FMostrador(this, "CodAgen", kCapLarguraAgencia);
  m_numCheque = leitorcheque::FMostrador(this, "NumCheque", 10);
  m_conta = leitorcheque::FMostrador(this, "Conta", 15);
  m_dtEmissao = leitorcheque::FMostrador(this, "Dt_Emissao", 10);
  m_dtEntrada = leitorcheque::FMostrador(this, "Dt_Entrada", 10);
  m_vlrCheque = new TNumEdit(this);
  m_vlrCheque->setObjectName(QStringLiteral("VlrCheque"));
  m_vlrCheque->setDecimals(2);
  m_vlrCheque->setShowSeparator(true);
  m_vlrCheque->setReadOnly(true);
  m_vlrCheque->setFocusPolicy(Qt::NoFocus);
  m_codCliente = leitorcheque::FMostrador(this, "CodCliente", 8);
  m_mostraCliente = leitorcheque::FMostrador(this, "MostraCliente", 0);

  rotulo(QStringLiteral("Leitura"), 0);
  grade->addWidget(m_codBarra, 0, 1, 1, 3);
  rotulo(QStringLiteral("Banco"), 1);
  grade->addWidget(m_codBanco, 1, 1);
  grade->addWidget(m_mostraBanco, 1, 2, 1, 2);
  rotulo(QStringLiteral("Agência"), 2);
  grade->addWidget(m_codAgen, 2, 1);
  rotulo(QStringLiteral("Conta"), 2, 2);
  grade->addWidget(m_conta, 2, 3);
  rotulo(QStringLiteral("Nº Cheque"), 3);
  grade->addWidget(m_numCheque, 3, 1);
  rotulo(QStringLiteral("Valor"), 3, 2);
  grade->addWidget(m_vlrCheque, 3, 3);
  rotulo(QStringLiteral("Emissão"), 4);
  grade->addWidget(m_dtEmissao, 4, 1);
  rotulo(QStringLiteral("Entrada"), 4, 2);
  grade->addWidget(m_dtEntrada, 4, 3);
  rotulo(QStringLiteral("Cliente"), 5);
  grade->addWidget(m_codCliente, 5, 1);
  grade->addWidget(m_mostraCliente, 5, 2, 1, 2);
  grade->setColumnStretch(3, 1);

  m_dadosAdicionais = new QGroupBox(QStringLiteral("Dados Adicionais"), this);
  m_dadosAdicionais->setObjectName(QStringLiteral("GrpDadosAdicionais"));
  auto* ga = new QGridLayout(m_dadosAdicionais);
  m_sacado = leitorcheque::FMostrador(m_dadosAdicionais, "Sacado", 50);
  m_cgcCpf = leitorcheque::FMostrador(m_dadosAdicionais, "CGCCPF", 20);
  m_historico = leitorcheque::FMostrador(m_dadosAdicionais, "Historico", 60);
  ga->addWidget(new QLabel(QStringLiteral("Sacado"), m_dadosAdicionais), 0, 0);
  ga->addWidget(m_sacado, 0, 1);
  ga->addWidget(new QLabel(QStringLiteral("CNPJ/CPF"), m_dadosAdicionais), 1, 0);
  ga->addWidget(m_cgcCpf, 1, 1);
  ga->addWidget(new QLabel(QStringLiteral("Histórico"), m_dadosAdicionais), 2, 0);
  ga->addWidget(m_historico, 2, 1);
  raiz->addWidget(m_dadosAdicionais);

  auto* rodape = new QHBoxLayout;
  auto* btOk = leitorcheque::FBotao(this, "BtOk", QStringLiteral("&Ok"), QStringLiteral("Confirmar dados do Cheque"));
  auto* btLimpar = leitorcheque::FBotao(this, "BtLimpar", QStringLiteral("&Limpar"), QStringLiteral("Limpar Tela"));
  auto* btConfig =
    leitorcheque::FBotao(this, "BtConfig", QStringLiteral("&Configurar"), QStringLiteral("Configuração de Leitora de Cheques"));
  auto* btSair = leitorcheque::FBotao(this, "BtSair", QStringLiteral("&Sair"), QStringLiteral("Sair"));
  rodape->addStretch(1);
  for (QPushButton* b : {btOk, btLimpar, btConfig, btSair}) rodape->addWidget(b);
  raiz->addLayout(rodape);

  // The additional data only where the bank parameters ask for it.
  bool dadosAdicionais = false;
  // The window opens even when PARABAN is empty or cannot be read; the box then stays hidden. Its
  // fields exist and are filled all the same, so PMostraCheque needs no test for it.
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT FIRST 1 INFDADOSADIC FROM PARABAN"));
    q.Open();
    dadosAdicionais = !q.Eof() && q.Fields(0).AsString().trimmed() == QStringLiteral("S");
  } catch (const EErro&) {
    dadosAdicionais = false;
  }
  m_dadosAdicionais->setVisible(dadosAdicionais);

  connect(m_codBarra, &QLineEdit::textChanged, this, &TFCapturaCheques::CodBarraChange);
  // The customer's and the bank's names follow their codes through this signal and the next, so
  // the code that fills the boxes sets only the codes.
  connect(m_codCliente, &QLineEdit::textChanged, this, &TFCapturaCheques::CodClienteChange);
  connect(m_codBanco, &QLineEdit::textChanged, this,
          [this](const QString& codigo) { m_mostraBanco->setText(capNomeBanco(codigo)); });
  connect(btOk, &QPushButton::clicked, this, &TFCapturaCheques::BtOkClick);
  connect(btLimpar, &QPushButton::clicked, this, &TFCapturaCheques::BtLimparClick);
  connect(btConfig, &QPushButton::clicked, this, &TFCapturaCheques::BtConfigClick);
  connect(btSair, &QPushButton::clicked, this, &TFCapturaCheques::BtSairClick);
}

TFCapturaCheques::~TFCapturaCheques() = default;

void TFCapturaCheques::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
  m_codBarra->setFocus();
}

void TFCapturaCheques::PLimpaCampos()
{
  // The cheque goes together with the fields, so BtOkClick cannot accept one that is no longer on
  // screen.
  m_cheque.reset();
  for (QLineEdit* e : {m_codBarra, m_codBanco, m_mostraBanco, m_codAgen, m_numCheque, m_conta, m_dtEmissao, m_dtEntrada,
                       m_codCliente, m_mostraCliente, m_sacado, m_historico})
    e->clear();
  // The mask is taken off first because a QLineEdit that has one keeps its separators when
  // cleared.
  m_cgcCpf->setInputMask(QString());
  m_cgcCpf->clear();
  m_vlrCheque->setValue(0);
  m_codBarra->setFocus();
}

void TFCapturaCheques::recusa(const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  PLimpaCampos();
}

void TFCapturaCheques::CodBarraChange(const QString& texto)
{
  if (!bandacheque::FBandaCompleta(texto)) return;
  // The previous cheque is dropped before anything can fail, so an early return below leaves none
  // to accept.
  m_cheque.reset();
  try {
    // The account cannot be read yet: its place depends on the bank, which this first pass
    // delivers. FLeBanda runs again once CONFLEITOR has answered.
    const TBandaCheque b = bandacheque::FLeBanda(texto, kCapLarguraAgencia);
    m_codBanco->setText(b.banco);
    m_codAgen->setText(b.agencia);
    m_numCheque->setText(b.numCheque);

    TConsulta conf(TConexoesPrograma::get()->DbOrvalis());
    conf.setSQL(QStringLiteral("SELECT NUMDIGCONTA, INICIOCONTA FROM CONFLEITOR WHERE BANCO = :BANCO"));
    conf.ParamByName(QStringLiteral("BANCO")).setAsString(b.banco);
    conf.Open();
    if (conf.Eof()) {
      // BtConfigClick empties the fields, so the cheque must pass the reader again afterwards. If
      // the user declines, the bank, agency and number stay on screen, but without m_cheque
      // BtOkClick ends as rejected.
      if (TMessageUtil::FConfirmacao(msgcaptura::FBancoNaoConfigurado(b.banco))) BtConfigClick();
      return;
    }
    const int digitos = conf.FieldByName(QStringLiteral("NUMDIGCONTA")).AsInteger();
    const int inicio = conf.FieldByName(QStringLiteral("INICIOCONTA")).AsInteger();
    conf.Close();
    // INICIOCONTA 22 with NUMDIGCONTA 13 reads characters 22 to 34. A position outside this band
    // throws, and a start of 0 leaves the account empty.
    m_conta->setText(bandacheque::FLeBanda(texto, kCapLarguraAgencia, inicio, digitos).conta);

    // Outside modes 1 to 4 the window only shows what the band holds: no cheque is searched and
    // BtOkClick ends as rejected.
    if (ModoCaptura < 1 || ModoCaptura > 4) return;
    std::unique_ptr<TLido> lido = FLocalizaCheque();
    if (!lido) {
      recusa(msgcaptura::kNaoEncontrado);
      return;
    }
    const QString motivo = validaModo(*lido);
    if (!motivo.isEmpty()) {
      recusa(motivo);
      return;
    }
    // The display comes before the move, which leaves lido->cheque null. With m_cheque set last, a
    // failure while showing leaves no cheque to accept.
    PMostraCheque(*lido->cheque);
    m_cheque = std::move(lido->cheque);
  } catch (const std::exception&) {
    // The catch is wider than EErro, so a failed query gives the user the same message as a band
    // that cannot be read.
    recusa(msgcaptura::kLeituraInvalida);
  }
}

std::unique_ptr<TFCapturaCheques::TLido> TFCapturaCheques::FLocalizaCheque()
{
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  // The branch is no part of the lookup: the earliest issue wins, and a
  // cheque of another branch is refused afterwards by the branch check.
  TConsulta q(db);
  q.setSQL(QStringLiteral("SELECT * FROM PRETERC WHERE CODBANCO = :CODBANCO AND CODAGEN = :CODAGEN AND CONTA = :CONTA "
                          "AND NUMCHEQUE = :NUMCHEQUE ORDER BY DT_EMISSAO, NUMCHEQUE"));
  // The keys come from the boxes and not from the band, so CodBarraChange must have filled all
  // four before this call.
  q.ParamByName(QStringLiteral("CODBANCO")).setAsString(m_codBanco->text());
  q.ParamByName(QStringLiteral("CODAGEN")).setAsString(m_codAgen->text());
  q.ParamByName(QStringLiteral("CONTA")).setAsString(m_conta->text());
  q.ParamByName(QStringLiteral("NUMCHEQUE")).setAsString(m_numCheque->text());
  q.Open();
  if (q.Eof()) return nullptr;
  auto lido = std::make_unique<TLido>();
  // Only the first row is used. The object and the two null flags are read while the query still
  // stands on it.
  lido->cheque = TPretercDaoImpl(db).PreencherObjeto(q);
  lido->chDevolvidoNulo = q.FieldByName(QStringLiteral("CHDEVOLVIDO")).IsNull();
  lido->dtBaixaNula = q.FieldByName(QStringLiteral("DT_BAIXA")).IsNull();
  return lido;
}

// Picks the checks for the mode. Each of the four gives back the first reason that applies, so
// their order decides which message is shown when a cheque fails more than one; an empty text
// accepts the cheque.
QString TFCapturaCheques::validaModo(const TLido& c) const
{
  switch (ModoCaptura) {
  case 1:
    return FValidaChequeDevolucao(c);
  case 2:
    return FValidaChequeBaixado(c);
  case 3:
    return FValidaChequeEmAberto(c);
  case 4:
    return FValidaChequeLiquidacao(c);
  default:
    return {};
  }
}

namespace {
bool capDaFilial(const TPreterc& c, int filtroFilial, const QString& filial)
{
  // With FiltroFilial 0 the cheque has to belong to the branch given; another value lets any
  // branch through.
  return filtroFilial != 0 || c.GetCodempresa().trimmed() == filial.trimmed();
}

bool capSim(const QString& v) { return v.trimmed() == QStringLiteral("S"); }

// Modes 2 and 3: 0 only cheques for cash, 1 only post-dated ones.
QString capAVistaOuAPrazo(const TPreterc& c, int tipo)
{
  // Times of day are left out: a cheque entered on its issue day counts as for cash. A type other
  // than 0 and 1 lets both kinds pass.
  const bool aVista = c.GetDt_entrada().date() == c.GetDt_emissao().date();
  if (tipo == 0 && !aVista) return msgcaptura::kAPrazo;
  if (tipo == 1 && aVista) return msgcaptura::kAVista;
  return {};
}
} // namespace

QString TFCapturaCheques::FValidaChequeDevolucao(const TLido& l) const
{
  const TPreterc& c = *l.cheque;
  // The two types ask different things of CHDEVOLVIDO: 0 wants the text S, while 1 wants the
  // column null and so goes by the flag kept in TLido.
  if (TipoCheque == 0 && !capSim(c.GetChdevolvido())) return msgcaptura::kNaoDevolvido;
  if (TipoCheque == 1 && !l.chDevolvidoNulo) return msgcaptura::kDevolvido;
  if (!capDaFilial(c, FiltroFilial, CodEmpresaLogada)) return msgcaptura::kFilialLogada;
  if (!capNoPeriodo(c.GetDt_entrada().date(), DataEntradaIni, DataEntradaFim)) return msgcaptura::kPeriodoEntrada;
  // With CodCarteira left empty the cheque's Codcartcustodia is not compared.
  if (!CodCarteira.trimmed().isEmpty() && c.GetCodcartcustodia().trimmed() != CodCarteira.trimmed())
    return msgcaptura::kCarteira;
  if (capSim(c.GetLancado())) return msgcaptura::kJaBaixado;
  return {};
}

QString TFCapturaCheques::FValidaChequeBaixado(const TLido& l) const
{
  const TPreterc& c = *l.cheque;
  if (QString m = capAVistaOuAPrazo(c, TipoCheque); !m.isEmpty()) return m;
  if (!capDaFilial(c, FiltroFilial, CodEmpresaLogada)) return msgcaptura::kFilialAtiva;
  if (!capNoPeriodo(c.GetDt_entrada().date(), DataEntradaIni, DataEntradaFim)) return msgcaptura::kPeriodoEntrada;
  // A cheque with a null DT_BAIXA skips this period and is judged by Lancado below. With
  // FiltraDataBaixa off the two period texts are not parsed, so they may stay empty.
  if (FiltraDataBaixa && !l.dtBaixaNula && !capNoPeriodo(c.GetDt_baixa().date(), DataBaixaIni, DataBaixaFim))
    return msgcaptura::kPeriodoBaixa;
  // The opposite of the other three modes, which refuse a cheque whose Lancado is S.
  if (!capSim(c.GetLancado())) return msgcaptura::kNaoBaixado;
  if (c.GetOrdemliqpagar() != 0) return msgcaptura::kJaLiquidado;
  return {};
}

QString TFCapturaCheques::FValidaChequeEmAberto(const TLido& l) const
{
  const TPreterc& c = *l.cheque;
  if (QString m = capAVistaOuAPrazo(c, TipoCheque); !m.isEmpty()) return m;
  if (!capDaFilial(c, FiltroFilial, CodEmpresaLogada)) return msgcaptura::kFilialAtiva;
  if (!capNoPeriodo(c.GetDt_entrada().date(), DataEntradaIni, DataEntradaFim)) return msgcaptura::kPeriodoEntrada;
  if (capSim(c.GetLancado())) return msgcaptura::kJaBaixado;
  return {};
}

// TipoCheque plays no part in this mode, unlike in the other three.
QString TFCapturaCheques::FValidaChequeLiquidacao(const TLido& l) const
{
  const TPreterc& c = *l.cheque;
  if (!capDaFilial(c, FiltroFilial, CodEmpresaLogada)) return msgcaptura::kFilialLogada;
  if (!capNoPeriodo(c.GetDt_entrada().date(), DataEntradaIni, DataEntradaFim)) return msgcaptura::kPeriodoEntrada;
  if (capSim(c.GetLancado())) return msgcaptura::kJaBaixado;
  if (capSim(c.GetChdevolvido())) return msgcaptura::kDevolvido;
  if (c.GetNumcustodia() != 0) return msgcaptura::kEmCustodia;
  return {};
}

void TFCapturaCheques::PMostraCheque(const TPreterc& c)
{
  m_dtEmissao->setText(capTextoData(c.GetDt_emissao()));
  m_dtEntrada->setText(capTextoData(c.GetDt_entrada()));
  m_vlrCheque->setValue(c.GetVlrcheque());
  m_codCliente->setText(c.GetCodcliente());
  m_sacado->setText(c.GetSacado());
  const QString doc = c.GetCgccpf();
  // A number made of punctuation alone would show as bare dots and dashes, so the field is emptied
  // instead.
  if (doc == kCapCpfVazio || doc == kCapCnpjVazio) {
    m_cgcCpf->setInputMask(QString());
    m_cgcCpf->clear();
  } else {
    m_cgcCpf->setText(doc);
  }
  m_historico->setText(c.GetHistorico());
}

QString TFCapturaCheques::FNomeCliente(const QString& codCliente)
{
  if (codCliente.trimmed().isEmpty()) return {};
  try {
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    q.setSQL(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :CODCLIENTE"));
    q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
  } catch (const EErro&) {
    return {};
  }
}

void TFCapturaCheques::CodClienteChange(const QString& texto) { m_mostraCliente->setText(FNomeCliente(texto)); }

// Accepted tells the caller that m_cheque is there to be read; without one the same button ends as
// rejected.
void TFCapturaCheques::BtOkClick() { done(m_cheque ? QDialog::Accepted : QDialog::Rejected); }

void TFCapturaCheques::BtLimparClick() { PLimpaCampos(); }

void TFCapturaCheques::BtConfigClick()
{
  PLimpaCampos();
  // QPointer turns null if the window is deleted while it runs, so deleteLater is not called on a
  // window that is gone.
  QPointer<TConfgLeitora> conf = new TConfgLeitora(nullptr);
  TExecutorModal::FExecuta(conf);
  if (conf) conf->deleteLater();
  m_codBarra->setFocus();
}

void TFCapturaCheques::BtSairClick() { done(QDialog::Rejected); }

bool TFCapturaCheques::FTeclaEsc()
{
  if (!m_codBarra->text().isEmpty())
    PLimpaCampos();
  else
    done(QDialog::Rejected);
  return true;
}

// Compares the same four keys FLocalizaCheque searches by, trimmed on both sides, in the columns 2
// to 5 that PAdicionaNaGrade writes. A change of column order there has to be made here as well.
bool TFCapturaCheques::FChequeNaGrade(const QTableWidget* grade) const
{
  if (!m_cheque || !grade) return false;
  for (int linha = 1; linha < grade->rowCount(); ++linha)
    if (capCelula(grade, linha, 2) == m_cheque->GetCodbanco().trimmed() &&
        capCelula(grade, linha, 3) == m_cheque->GetCodagen().trimmed() &&
        capCelula(grade, linha, 4) == m_cheque->GetConta().trimmed() &&
        capCelula(grade, linha, 5) == m_cheque->GetNumcheque().trimmed())
      return true;
  return false;
}

double TFCapturaCheques::FValorCheque() const { return m_cheque ? m_cheque->GetVlrcheque() : 0.0; }

void TFCapturaCheques::PAdicionaNaGrade(QTableWidget* grade) const
{
  if (!m_cheque || !grade) return;
  // The cheque goes into the last row, so a grid with no rows needs one first.
  if (grade->rowCount() == 0) grade->setRowCount(1);
  const int linha = grade->rowCount() - 1;
  const TPreterc& c = *m_cheque;
  capEscreve(grade, linha, 0, QString());
  capEscreve(grade, linha, 1, c.GetCodempresa());
  capEscreve(grade, linha, 2, c.GetCodbanco());
  capEscreve(grade, linha, 3, c.GetCodagen());
  capEscreve(grade, linha, 4, c.GetConta());
  capEscreve(grade, linha, 5, c.GetNumcheque());
  capEscreve(grade, linha, 6, capTextoData(c.GetDt_emissao()));
  capEscreve(grade, linha, 7, capTextoData(c.GetDt_entrada()));
  capEscreve(grade, linha, 8, FFormataValor(kCapMascaraValor, c.GetVlrcheque()).trimmed());
  capEscreve(grade, linha, 9, c.GetHistorico());
  // Leaves a new blank row for the next cheque: in a grid of 3 rows the cheque went into row 2 and
  // the count becomes 4.
  grade->setRowCount(linha + 2);
}

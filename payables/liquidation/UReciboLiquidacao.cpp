/*
 * Gathers the values of a liquidation receipt and prints them as one text page. The record is
 * filled by the paying window, by FDadosDoMovimento from a stored movement, or by
 * FDadosReimpressao from a payable and its first movement not reversed. PEmite asks for the
 * destination and passes the record to PImprime, which writes it line by line through the engine
 * the object owns. The preview mode has to be set before PImprime starts, and FFinalCheque picks
 * the ending from flags the record already carries.
 */
#include "payables/liquidation/UReciboLiquidacao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"

namespace {

const QString kMascaraRecibo = QStringLiteral("###,##0.00");

// The column name is joined into the SQL because a bound parameter cannot stand for an identifier;
// the callers here pass literals. A PARAPAG without rows gives an empty string, so a test against
// "S" then reads as switched off.
QString parametroPagarRecibo(TConexaoBanco* conexao, const QString& coluna)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM PARAPAG"));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

const QString TReciboLiquidacao::kChaveImpressao = QStringLiteral("FLiqIndiv");

// The connection is held as a bare pointer and is not freed here, so it must outlive this object.
TReciboLiquidacao::TReciboLiquidacao(TConexaoBanco* conexao, const QString& chave)
  : m_conexao(conexao), m_chave(chave), m_motor(std::make_unique<TPrintFast>())
{
  m_motor->PrinterName = pfEpson9pinos;
  m_motor->QtLines = 60;
  // A starting width only: PImprime raises it to 120, the length of its rule lines, before it
  // configures the printer.
  m_motor->PageWidth = 80;
  m_motor->Windows.Font = QFont(QStringLiteral("Courier New"));
  m_motor->Windows.LineSpace = 20;
}

// Defined here because unique_ptr needs the complete TPrintFast to delete it, and the header only
// declares the class.
TReciboLiquidacao::~TReciboLiquidacao() = default;

bool TReciboLiquidacao::FEmiteRecibo(TConexaoBanco* conexao)
{
  return parametroPagarRecibo(conexao, QStringLiteral("EMITERECIBOLIQIND")) == u"S";
}

bool TReciboLiquidacao::FFinalCheque(const TDadosReciboLiquidacao& dados)
{
  // The bank flag alone is not enough on a reprint: with FlagBanco set and IntPredata "1" this
  // gives false, while the same record on a first print gives true through the next line.
  if (dados.Reimpressao) return dados.FlagBanco && (dados.IntPredata == u"2" || dados.IntPredata == u"3");
  return dados.FlagBanco || dados.IntPredata == u"2" || (dados.IntPredata == u"3" && dados.PredataMarcado);
}

bool TReciboLiquidacao::FDadosDoMovimento(TConexaoBanco* conexao, const QString& numOrd,
                                          TDadosReciboLiquidacao& dados)
{
  TConsulta q(conexao);
  // The inner join needs the payable under its full four-part key, so a movement without one
  // yields no row. The left joins keep the receipt possible when the supplier, payment method or
  // operation is missing. DESCMOV and JUROSMOV keep the movement's discount and interest apart
  // from the payable's columns of the same names.
  q.setSQL(QStringLiteral(
      "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.VALORMOV, M.VALORDESC AS DESCMOV, "
      "M.JUROSMULTA AS JUROSMOV, M.NUMDOCPGTO, M.CODBANCOPGTO, M.CODAGENPGTO, M.CONTAPGTO, M.OBSERVACAO, "
      "D.DT_VENCIMENTO, D.VALORDOCTO, D.VALORDESC, D.VALORPAGO, D.JUROSMULTA, D.HISTORICO, D.ANOTACOES, "
      "F.NOME, P.DESCFORMA, O.INTBAN, O.INTPREDATA "
      "FROM MOVIPAG M "
      "JOIN DOCUPAG D ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO "
      "AND D.CODFORNEC = M.CODFORNEC "
      "LEFT JOIN FORNECE F ON F.CODFORNEC = M.CODFORNEC "
      "LEFT JOIN FORPGTO P ON P.CODFORMA = M.CODFORMAPGTO "
      "LEFT JOIN CDOPERC O ON O.CODOPER = M.CODOPER "
      "WHERE M.NUMORD = :NumOrd"));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  q.Open();
  if (q.IsEmpty()) return false;
  auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  auto valor = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
  // Reset only once the row is known to exist: a false return leaves the caller's record as it
  // was, and a reused record brings no old switches along.
  dados = TDadosReciboLiquidacao();
  dados.CodEmpresa = texto("CODEMPRESA");
  dados.TipoDocto = texto("TIPODOCTO");
  dados.CodDocto = texto("CODDOCTO");
  dados.CodFornec = texto("CODFORNEC");
  dados.NomeFornec = texto("NOME");
  const QDateTime vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime();
  dados.Vencimento = vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
  // The payable's totals already include this movement, so its parts are taken back out. With
  // value 1000, discount 50, paid 600 and interest 20, and a movement of 400 paid, 30 discount and
  // 20 interest: 1000 - (50 - 30) - (600 - 400) + (20 - 20) = 780.
  dados.ValorPago = valor("VALORMOV");
  // The payable's open amount as it stood before this movement was added to it.
  dados.ValorAberto = valor("VALORDOCTO") - (valor("VALORDESC") - valor("DESCMOV")) -
                      (valor("VALORPAGO") - valor("VALORMOV")) + (valor("JUROSMULTA") - valor("JUROSMOV"));
  dados.Banco = texto("CODBANCOPGTO");
  dados.Agencia = texto("CODAGENPGTO");
  dados.Conta = texto("CONTAPGTO");
  dados.NumDocto = texto("NUMDOCPGTO");
  dados.FormaPagto = texto("DESCFORMA");
  dados.Historico = texto("HISTORICO");
  dados.Anotacoes = texto("ANOTACOES");
  dados.ObservacaoMov = texto("OBSERVACAO");
  dados.IntPredata = texto("INTPREDATA");
  // An operation with IntPredata "3" and INTBAN other than "2" leaves the flag false.
  // PredataMarcado is false after the reset too, so FFinalCheque then chooses the payment-method
  // ending.
  dados.FlagBanco = texto("INTBAN") == u"2" || dados.IntPredata == u"2";
  return true;
}

bool TReciboLiquidacao::FDadosReimpressao(TConexaoBanco* conexao, const QString& codEmpresa,
                                          const QString& codFornec, const QString& tipoDocto, const QString& codDocto,
                                          TDadosReciboLiquidacao& dados)
{
  TConsulta d(conexao);
  d.setSQL(QStringLiteral("SELECT D.DT_VENCIMENTO, D.VALORDOCTO, D.VALORPAGO, D.HISTORICO, D.ANOTACOES, F.NOME "
                          "FROM DOCUPAG D LEFT JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC "
                          "WHERE D.CODEMPRESA = :E AND D.CODFORNEC = :F AND D.TIPODOCTO = :T AND D.CODDOCTO = :D"));
  d.ParamByName(QStringLiteral("E")).setAsString(codEmpresa);
  d.ParamByName(QStringLiteral("F")).setAsString(codFornec);
  d.ParamByName(QStringLiteral("T")).setAsString(tipoDocto);
  d.ParamByName(QStringLiteral("D")).setAsString(codDocto);
  d.Open();
  if (d.IsEmpty()) return false;
  // The reset also empties IntPredata, so a caller must set it after this call; until then
  // FFinalCheque is false for the reprint.
  dados = TDadosReciboLiquidacao();
  dados.Reimpressao = true;
  dados.CodEmpresa = codEmpresa;
  dados.CodFornec = codFornec;
  dados.TipoDocto = tipoDocto;
  dados.CodDocto = codDocto;
  dados.NomeFornec = d.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
  const QDateTime vencimento = d.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime();
  dados.Vencimento = vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
  // On a reprint this field holds the document's full value: a payable of 1000 with 400 paid
  // prints 1000 and 400, not 600.
  dados.ValorAberto = d.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat();
  // A partly paid payable: what has been paid in all.
  dados.ValorPago = d.FieldByName(QStringLiteral("VALORPAGO")).AsFloat();
  dados.Historico = d.FieldByName(QStringLiteral("HISTORICO")).AsString().trimmed();
  dados.Anotacoes = d.FieldByName(QStringLiteral("ANOTACOES")).AsString().trimmed();

  TConsulta m(conexao);
  // COALESCE counts a null ESTORNADO as not reversed. Only the first row in NUMORD order is read,
  // so of several part payments one supplies the bank data, while ValorPago remains the payable's
  // total.
  m.setSQL(QStringLiteral(
      "SELECT M.NUMORD, M.CODBANCOPGTO, M.CODAGENPGTO, M.CONTAPGTO, M.NUMDOCPGTO, M.OBSERVACAO, P.DESCFORMA "
      "FROM MOVIPAG M "
      "LEFT JOIN FORPGTO P ON P.CODFORMA = M.CODFORMAPGTO "
      "WHERE M.CODEMPRESA = :E AND M.CODFORNEC = :F AND M.CODDOCTO = :D AND M.TIPODOCTO = :T "
      "AND M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') = 'N' ORDER BY M.NUMORD"));
  m.ParamByName(QStringLiteral("E")).setAsString(codEmpresa);
  m.ParamByName(QStringLiteral("F")).setAsString(codFornec);
  m.ParamByName(QStringLiteral("D")).setAsString(codDocto);
  m.ParamByName(QStringLiteral("T")).setAsString(tipoDocto);
  m.Open();
  // The payable alone is enough for a receipt. FlagBanco stays false, so the ending shows the
  // payment method whatever IntPredata the caller sets.
  if (m.IsEmpty()) return true;
  auto texto = [&m](const char* c) { return m.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  dados.Banco = texto("CODBANCOPGTO");
  dados.Agencia = texto("CODAGENPGTO");
  dados.Conta = texto("CONTAPGTO");
  dados.NumDocto = texto("NUMDOCPGTO");
  dados.FormaPagto = texto("DESCFORMA");
  dados.ObservacaoMov = texto("OBSERVACAO");
  TConsulta b(conexao);
  b.setSQL(QStringLiteral("SELECT COUNT(*) FROM MOVIBAN WHERE NUMORD = :N"));
  b.ParamByName(QStringLiteral("N")).setAsString(texto("NUMORD"));
  b.Open();
  // COUNT(*) returns one row even when nothing matches, so no IsEmpty test is needed. With two
  // bank movements the first test fails, and only a complete bank, agency and account still set
  // the flag.
  dados.FlagBanco = b.Fields(0).AsInteger() == 1 ||
                    (!dados.Banco.isEmpty() && !dados.Agencia.isEmpty() && !dados.Conta.isEmpty());
  return true;
}

bool TReciboLiquidacao::PEmite(const TDadosReciboLiquidacao& dados)
{
  // Receipts switched off count as success, since false would make the caller treat the printer as
  // failed.
  if (!FEmiteRecibo(m_conexao)) return true;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(m_chave);
  tela->ShowModal();
  // OpcaoImpressao is read after ShowModal has returned, because it holds the choice made in the
  // dialog.
  m_motor->SetPreview(OpcaoImpressao == u"V");
  if (OpcaoImpressao == u"C") return true;
  return PImprime(dados);
}

bool TReciboLiquidacao::PImprime(const TDadosReciboLiquidacao& d)
{
  TPrintFast* m = m_motor.get();
  TCursorEspera espera;
  m->PageHeader = true;
  THeaderData& h = m->HeaderData;
  h.Title1 = QStringLiteral("LIQUIDACAO INDIVIDUAL");
  // The date in the page header is the document's due date, and stays blank when the record has
  // none.
  h.Title2 = QStringLiteral("DATA: ") + d.Vencimento;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  m->PageWidth = 120;
  if (!FConfiguraImpressao(m, m_chave)) return false;

  const QString valorAberto = m->FormatNumber(kMascaraRecibo, d.ValorAberto);
  const QString valorPago = m->FormatNumber(kMascaraRecibo, d.ValorPago);
  const QString traco(15, QLatin1Char('-'));
  const QString empresa = d.CodEmpresa.isEmpty() ? EmpresaAtual : d.CodEmpresa;

  m->PrintText({}, QStringLiteral("Fornecedor: ") + d.CodFornec + QStringLiteral(" -- ") + d.NomeFornec, 0, true);
  m->PrintText({}, QStringLiteral("                Documento    Tipo    Vencimento                Valor"), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'-', 120), 0, true);
  if (d.Reimpressao) m->PrintText({}, QStringLiteral("Documento: "), 0, false);
  // The columns follow the heading text above: Documento starts at 16, Tipo at 29 and Vencimento
  // at 37. Valor ends at 68, as do the ten-character mask placed at 58 and the 15 dashes placed at
  // 53.
  m->PrintText({}, d.CodDocto, 16, false);
  m->PrintText({}, d.TipoDocto, 29, false);
  m->PrintText({}, d.Vencimento, 37, false);
  m->PrintText({}, valorAberto, 58, true);
  m->PrintText({}, traco, 53, true);
  if (d.Reimpressao) m->PrintText({}, QStringLiteral("Valor pago: "), 0, false);
  m->PrintText({}, valorPago, 58, true);
  // The parameter is queried only on a first print, since the left side of the test already rules
  // out a reprint.
  if (!d.Reimpressao && parametroPagarRecibo(m_conexao, QStringLiteral("IMPRIMIROBSRECIBO")) == u"S") {
    // The liquidation's note (proposed from the payable's note) when the
    // payable has one, else its annotations one column further right.
    if (!d.Historico.isEmpty()) {
      m->PrintText({}, QStringLiteral("Observação: "), 0, false);
      m->PrintText({}, d.ObservacaoMov, 9, true);
    } else if (!d.Anotacoes.isEmpty()) {
      m->PrintText({}, QStringLiteral("Observação: "), 0, false);
      m->PrintText({}, d.Anotacoes, 10, true);
    }
  }
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'=', 120), 0, true);

  if (FFinalCheque(d)) {
    // Bold is switched on with this title and off with the next line, so the title alone is
    // emphasised.
    m->PrintText(TPrintFast::ControlCodes()[BoldOn], QStringLiteral("Cheque utilizado para a liquidacao:"), 0, true);
    m->PrintText(TPrintFast::ControlCodes()[BoldOff],
                 QStringLiteral("Empresa   Banco    Agencia      Conta      Nº Cheque           Valor"), 0, true);
    m->PrintText({}, TPrintFast::ReplicateChar(u'-', 120), 0, true);
    // These columns also match their heading: Banco at 10, Agencia at 19, Conta at 32 and the
    // cheque number at 43. Changing the heading's spacing means changing them too.
    m->PrintText({}, empresa, 0, false);
    m->PrintText({}, d.Banco, 10, false);
    m->PrintText({}, d.Agencia, 19, false);
    m->PrintText({}, d.Conta, 32, false);
    m->PrintText({}, d.NumDocto, 43, false);
    m->PrintText({}, valorPago, 58, true);
    m->PrintText({}, traco, 53, true);
    // One liquidation pays with one cheque: its total is the amount paid.
    m->PrintText({}, valorPago, 58, true);
  } else {
    m->PrintText({}, QString(), 0, true);
    m->PrintText({}, QString(), 0, true);
    m->PrintText({}, QStringLiteral("Formas de Pagamento: "), 0, true);
    m->PrintText({}, d.FormaPagto, 0, false);
    m->PrintText({}, valorPago, 58, true);
  }
  m->NewPage();
  m->EndDoc();
  return true;
}

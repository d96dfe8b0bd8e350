/*
 * Checks one spreadsheet row of payables and writes it to the database. FValida pads and
 * normalises the row's cells in place and returns the refusals joined in one text, empty when the
 * row can be written. FGrava reads the same list of cells again, without checking them, so it has
 * to follow a clean FValida on that list. It stores the document, its entry movement and, when the
 * row carries payment data and the user has access, the liquidation and its cash posting. One
 * movement number and one transaction cover the row, so a failure undoes that row alone.
 */
#include "payables/entry/UImportaDocumentosPagar.h"
#include "core/base/UConversao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include <QRegularExpression>

namespace {

// Short rows are normal, so a column past the end reads as empty text instead of indexing outside
// the list.
QString ipCelula(const QStringList& l, int i) { return i < l.size() ? l[i] : QString(); }

bool ipBranco(const QString& t) { return t.trimmed().isEmpty(); }

QString ipTexto(const QStringList& l, int i) { return ipCelula(l, i).trimmed(); }

// Rounds the cell to cents. FNumero leaves v untouched on text it can't read, so such a cell
// counts as 0 here; FValida is what tells the user about it.
double ipNumeroCelula(const QStringList& l, int i)
{
  double v = 0;
  TImportaDocumentosPagarBO::FNumero(ipCelula(l, i), v);
  return FArredonda(v, 2);
}

// Gives an invalid QDate when the cell can't be read, so FGrava relies on FValida having refused
// such rows.
QDate ipDataCelula(const QStringList& l, int i)
{
  QDate d;
  TImportaDocumentosPagarBO::FData(ipCelula(l, i), d);
  return d;
}

} // namespace

TImportaDocumentosPagarBO::TImportaDocumentosPagarBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

// The date set by the caller wins, then the global DataMovAtual read as dd/MM/yyyy, and today when
// that text is not a valid date.
QDate TImportaDocumentosPagarBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

QString TImportaDocumentosPagarBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

// Reads a number in Brazilian notation; returns false, leaving valor alone, for blank text or any
// other notation.
bool TImportaDocumentosPagarBO::FNumero(const QString& texto, double& valor)
{
  // Dots are accepted only as thousands separators in full groups of three, and the comma only as
  // the decimal mark: "1.234,56" and "1234,5" pass, "1.23" and "1,234.56" don't.
  static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$)"));
  const QString t = texto.trimmed();
  if (!re.match(t).hasMatch()) return false;
  QString c = t;
  // The dots have to go before the comma becomes one: "1.234,56" turns into "1234,56" and then
  // "1234.56". In the other order the decimal point would be removed too.
  c.remove('.').replace(',', '.');
  bool ok = false;
  valor = c.toDouble(&ok);
  return ok;
}

// Turns the converter's EErro into a false result, so that a bad cell becomes a message of the row
// instead of ending the validation. The time part, if any, is dropped.
bool TImportaDocumentosPagarBO::FData(const QString& texto, QDate& data)
{
  try {
    data = conv::textoParaDataHora(texto).date();
    return data.isValid();
  } catch (const EErro&) {
    return false;
  }
}

// True when the query returns at least one row. The values are bound by position to :P0, :P1 and
// so on, so the SQL has to name its parameters in the order of the list.
bool TImportaDocumentosPagarBO::existe(const QString& sql, const QStringList& valores)
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).setAsString(valores[i]);
  q.Open();
  return !q.IsEmpty();
}

// Collects every refusal instead of stopping at the first, so the user can correct the row in one
// go. The list is changed on purpose: it is padded to kColunasLidas, which is what lets later code
// index l[...] directly, and amounts may be replaced by "0,00". Code lookups run only after the
// length test passed, so an oversized code gets the length message alone.
QString TImportaDocumentosPagarBO::FValida(QStringList& l)
{
  while (l.size() < kColunasLidas) l << QString();
  QString m;
  const QString a = ipTexto(l, ipFilial), b = ipTexto(l, ipOperacao), c = ipTexto(l, ipTipoDocto),
                d = ipTexto(l, ipFornecedor), e = ipTexto(l, ipDocumento);

  // 1 branch
  if (a.isEmpty()) m += QStringLiteral("Código empresa está em branco; ");
  else if (a.size() > 2) m += QStringLiteral("Código empresa possui mais de 2 caracteres; ");
  else if (!existe(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA = :P0"), {a}))
    m += QStringLiteral("Código empresa inválido ou não encontrado; ");
  // 2 operation type of the entry
  if (b.isEmpty()) m += QStringLiteral("Código tipo operação está em branco; ");
  else if (b.size() > 3) m += QStringLiteral("Código tipo operação possui mais de 3 caracteres; ");
  else if (!existe(QStringLiteral("SELECT CODOPER FROM CDOPERC WHERE CODOPER = :P0 AND TPOPERACAO = '5'"), {b}))
    m += QStringLiteral("Código tipo operação inválido ou não encontrado; ");
  // 3 document key
  if (!a.isEmpty() && !c.isEmpty() && !d.isEmpty()) {
    // Reached only with branch, type and supplier filled, as the key needs them; a row lacking one
    // is already refused by that column's own message. The lookup also waits for codes of
    // acceptable length.
    if (e.isEmpty()) m += QStringLiteral("Documento está em branco; ");
    else if (e.size() > 15) m += QStringLiteral("Documento possui mais de 15 caracteres; ");
    else if (a.size() <= 2 && c.size() <= 2 && d.size() <= 6 &&
             existe(QStringLiteral("SELECT CODDOCTO FROM DOCUPAG WHERE CODDOCTO = :P0 AND CODEMPRESA = :P1 "
                                   "AND TIPODOCTO = :P2 AND CODFORNEC = :P3"),
                    {e, a, c, d}))
      m += QStringLiteral("Documento já existe; ");
  }
  // 4 document type
  if (c.isEmpty()) m += QStringLiteral("Tipo documento está em branco; ");
  else if (c.size() > 2) m += QStringLiteral("Tipo documento possui mais de 2 caracteres; ");
  else if (!existe(QStringLiteral("SELECT TIPODOCTO FROM TIPODOC WHERE TIPODOCTO = :P0"), {c}))
    m += QStringLiteral("Tipo documento inválido ou não encontrado; ");
  // 5 supplier
  if (d.isEmpty()) m += QStringLiteral("Fornecedor está em branco; ");
  else if (d.size() > 6) m += QStringLiteral("Fornecedor possui mais de 6 caracteres; ");
  else if (!existe(QStringLiteral("SELECT CODFORNEC FROM FORNECE WHERE CODFORNEC = :P0"), {d}))
    m += QStringLiteral("fornecedor inválido ou não encontrado; ");
  // 6-8 dates
  QDate emissao, vencimento;
  const bool temEmissao = FData(l[ipEmissao], emissao);
  const bool temVencimento = FData(l[ipVencimento], vencimento);
  if (!temEmissao)
    m += ipBranco(l[ipEmissao]) ? QStringLiteral("Data emissão está em branco; ") : QStringLiteral("Data emissão inválida; ");
  if (!temVencimento)
    m += ipBranco(l[ipVencimento]) ? QStringLiteral("Data vencimento está em branco; ")
                                   : QStringLiteral("Data vencimento inválida; ");
  // Compared only when both dates were read, otherwise the message about the bad date would be
  // followed by a meaningless one. Equal dates are accepted.
  if (temEmissao && temVencimento && emissao > vencimento)
    m += QStringLiteral("Data vencimento não pode ser menor que data emissão; ");
  // 9 currency
  const QString h = ipTexto(l, ipMoeda);
  if (h.isEmpty()) m += QStringLiteral("Moeda está em branco; ");
  else if (h.size() > 2) m += QStringLiteral("Moeda possui mais de 2 caracteres; ");
  else if (!existe(QStringLiteral("SELECT CODMOEDA FROM IDENMOE WHERE CODMOEDA = :P0"), {h}))
    m += QStringLiteral("Moeda inválida ou não encontrada; ");
  // 10 value
  double valor = 0;
  // A blank or unreadable value has no message of its own: it becomes "0,00" in the row and is
  // refused just below as zero.
  if (!FNumero(l[ipValor], valor)) {
    l[ipValor] = QStringLiteral("0,00");
    valor = 0;
  }
  if (valor < 0) m += QStringLiteral("Valor não pode ser menor do que zero; ");
  else if (valor == 0) m += QStringLiteral("Valor não pode ser zero; ");
  // 11, 12 discount and interest
  const auto opcional = [&](int coluna, const QString& negativo, const QString& invalido) {
    if (l[coluna].isEmpty()) {
      l[coluna] = QStringLiteral("0,00");
      return;
    }
    double v = 0;
    if (!FNumero(l[coluna], v)) m += invalido;
    else if (v < 0) m += negativo;
  };
  opcional(ipDesconto, QStringLiteral("Desconto não pode ser menor do que zero; "), QStringLiteral("Desconto inválido; "));
  opcional(ipJuros, QStringLiteral("Juros/Multa não pode ser menor do que zero; "), QStringLiteral("Juros/Multa inválidos; "));
  // 13 history
  const QString hist = ipTexto(l, ipHistorico);
  if (hist.size() > 250) m += QStringLiteral("Histórico possui mais de 250 caracteres; ");
  else if (hist.isEmpty()) m += QStringLiteral("Histórico está em branco; ");
  // 14-19 optional codes
  const auto codigo = [&](int coluna, int maximo, const QString& sql, const QString& longo, const QString& invalido) {
    const QString v = ipTexto(l, coluna);
    if (v.isEmpty()) return;
    if (v.size() > maximo) m += longo;
    else if (!existe(sql, {v})) m += invalido;
  };
  codigo(ipContaCaixa, 7, QStringLiteral("SELECT CONTACX FROM PCONTAS WHERE CONTACX = :P0"),
         QStringLiteral("Conta Caixa possui mais de 7 caracteres; "), QStringLiteral("Conta Caixa inválida ou não encontrada; "));
  codigo(ipCentroCusto, 7, QStringLiteral("SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = :P0"),
         QStringLiteral("Centro de Custos possui mais de 7 caracteres; "),
         QStringLiteral("Centro de Custos inválido ou não encontrado; "));
  codigo(ipBanco, 4, QStringLiteral("SELECT CODBANCO FROM BANCOS WHERE CODBANCO = :P0"),
         QStringLiteral("Banco possui mais de 4 caracteres; "), QStringLiteral("Banco inválido ou não encontrado; "));
  codigo(ipCarteira, 3, QStringLiteral("SELECT CODCART FROM CARTEIR WHERE CODCART = :P0"),
         QStringLiteral("Carteira possui mais de 3 caracteres; "), QStringLiteral("Carteira inválido ou não encontrado; "));
  codigo(ipOperacaoLiquidacao, 3, QStringLiteral("SELECT CODOPER FROM CDOPERC WHERE CODOPER = :P0 AND TPOPERACAO = '6'"),
         QStringLiteral("Código tipo operação para liquidação possui mais de 3 caracteres; "),
         QStringLiteral("Código tipo operação para liquidação inválido ou não encontrado; "));
  codigo(ipFormaPagamento, 2, QStringLiteral("SELECT CODFORMA FROM FORPGTO WHERE CODFORMA = :P0"),
         QStringLiteral("Forma de pagto para liquidação possui mais de 2 caracteres; "),
         QStringLiteral("Forma de pagto para liquidação inválida ou não encontrada; "));

  // Each message ends in "; ", so the last separator becomes a full stop: "Moeda está em branco; "
  // ends as "Moeda está em branco.". With no message the text stays empty, which means the row is
  // valid.
  if (m.endsWith(QLatin1String("; "))) m = m.left(m.size() - 2) + '.';
  return m;
}

bool TImportaDocumentosPagarBO::FLiquidacaoPermitida()
{
  // A negative value means not asked yet. The access level is looked up once and kept as 1 or 0
  // for this object, so a change of rights is not seen by an importer already in use. An empty
  // level or "0" denies.
  if (m_liquidacaoPermitida < 0) {
    const QString nivel = TServicosJanelas::FNivelAcesso(QString::fromLatin1(TFLiqIndiv::kChaveAcesso)).trimmed();
    m_liquidacaoPermitida = !nivel.isEmpty() && nivel != QLatin1String("0") ? 1 : 0;
  }
  return m_liquidacaoPermitida == 1;
}

// Returns a warning only when the row has both the liquidation operation and the payment method
// but the user lacks access. It uses the same conditions as FGrava, which then still writes the
// document, unpaid; keep the two in step.
QString TImportaDocumentosPagarBO::FAvisoLiquidacao(const QStringList& l)
{
  if (ipTexto(l, ipOperacaoLiquidacao).isEmpty() || ipTexto(l, ipFormaPagamento).isEmpty() || FLiquidacaoPermitida())
    return {};
  return QStringLiteral("Pagamento não importado: o usuário não tem acesso à liquidação individual.");
}

QString TImportaDocumentosPagarBO::FGrava(const QStringList& l)
{
  // The number is drawn before the transaction: a failed row leaves a gap.
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  const QString a = ipTexto(l, ipFilial), c = ipTexto(l, ipTipoDocto), d = ipTexto(l, ipFornecedor),
                e = ipTexto(l, ipDocumento), m = ipTexto(l, ipContaCaixa), n = ipTexto(l, ipCentroCusto);
  const double valor = ipNumeroCelula(l, ipValor), desconto = ipNumeroCelula(l, ipDesconto),
               juros = ipNumeroCelula(l, ipJuros);
  const QDate emissao = ipDataCelula(l, ipEmissao), vencimento = ipDataCelula(l, ipVencimento);
  const QString operLiq = ipTexto(l, ipOperacaoLiquidacao), forma = ipTexto(l, ipFormaPagamento);
  // The payment needs both columns and the access; with any of them missing the document is
  // imported as open.
  const bool liquida = !operLiq.isEmpty() && !forma.isEmpty() && FLiquidacaoPermitida();
  // Amount really paid: 1000,00 with a discount of 50,00 and interest of 12,50 gives 962,50. It is
  // rounded again because the subtraction and sum of doubles can leave a residue.
  const double pago = FArredonda(valor - desconto + juros, 2);
  const QString dataHora = dataMovimento().toString(QStringLiteral("ddMMyy"));

  // The four columns that identify the document, bound alike for the document, its movements and
  // the update so that they all refer to the same row.
  const auto chave = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(a);
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(c);
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(e);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(d);
  };
  // Writes one movement of the document. It is called only inside the transaction below and uses
  // the same connection, so its insert is undone with the rest. Entry and liquidation share numOrd
  // and are told apart by TIPOMOV.
  const auto movimento = [&](const QString& tipo, const QDate& dtMov, const QDate& dtVenc, double desc, double mov,
                             double jur, const QString& oper, const QString& formaPgto) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
      "VALORDESC, VALORMOV, JUROSMULTA, NUMDOCPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NOMEBANCOPGTO, SIST_MANU, "
      "CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) VALUES (:CodEmpresa, "
      ":TipoDocto, :CodDocto, :CodFornec, :NumOrd, :TipoMov, :DtMovimento, :DtVencimento, :ValorDesc, :ValorMov, "
      ":JurosMulta, '', '', '', '', '', 'M', :ContaCxa, :Usuario, :DataHora, :CodOper, :CodFormaPgto, 'N', 0, '')"));
    chave(q);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipo);
    q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dtMov.startOfDay());
    q.ParamByName(QStringLiteral("DtVencimento")).setAsDateTime(dtVenc.startOfDay());
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(desc);
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(mov);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(jur);
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(m);
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    q.ParamByName(QStringLiteral("DataHora")).setAsString(dataHora);
    q.ParamByName(QStringLiteral("CodOper")).setAsString(oper);
    q.ParamByName(QStringLiteral("CodFormaPgto")).setAsString(formaPgto);
    q.ExecSQL();
  };

  // A transaction already open belongs to someone else: the commit or rollback below would end
  // that work too, so the row is refused before anything is inserted.
  if (m_conexao->emTransacao())
    throw EErro(QStringLiteral("Não foi possível iniciar a transação. Já existe uma transação em andamento."));
  m_conexao->iniciarTransacao(TTransactionDesc{1});
  try {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, "
      "JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, CODBCOPGTO, CODCART, CODOPER, "
      "NUMORD, ORDEM, DT_ENTRADA, CENTROCUSTO, DOCTORECEBIDO, ANOTACOES) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, "
      ":CodFornec, :CodMoeda, :ValorDocto, :ValorDesc, 0, :JurosMulta, :DtEmissao, :DtVencimento, '1', 'M', :ContaCxa, "
      ":Historico, :CodBcoPgto, :CodCart, :CodOper, :NumOrd, '1', :DtEntrada, :CentroCusto, 'N', :Anotacoes)"));
    chave(q);
    q.ParamByName(QStringLiteral("CodMoeda")).setAsString(ipTexto(l, ipMoeda));
    q.ParamByName(QStringLiteral("ValorDocto")).setAsFloat(valor);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(desconto);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(juros);
    q.ParamByName(QStringLiteral("DtEmissao")).setAsDateTime(emissao.startOfDay());
    q.ParamByName(QStringLiteral("DtVencimento")).setAsDateTime(vencimento.startOfDay());
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(m);
    q.ParamByName(QStringLiteral("Historico")).setAsString(ipTexto(l, ipHistorico));
    q.ParamByName(QStringLiteral("CodBcoPgto")).setAsString(ipTexto(l, ipBanco));
    q.ParamByName(QStringLiteral("CodCart")).setAsString(ipTexto(l, ipCarteira));
    q.ParamByName(QStringLiteral("CodOper")).setAsString(ipTexto(l, ipOperacao));
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ParamByName(QStringLiteral("DtEntrada")).setAsDateTime(dataMovimento().startOfDay());
    q.ParamByName(QStringLiteral("CentroCusto")).setAsString(n);
    // Notes are stored as typed, untrimmed, and FValida sets no limit on them.
    q.ParamByName(QStringLiteral("Anotacoes")).setAsMemo(ipCelula(l, ipAnotacoes));
    q.ExecSQL();

    // The entry movement carries the gross value with discount and interest in their own columns,
    // is dated on the issue date and has no payment method.
    movimento(QStringLiteral("1"), emissao, vencimento, desconto, valor, juros, ipTexto(l, ipOperacao), QString());

    if (liquida) {
      TConsulta u(m_conexao);
      // The document was inserted open and with nothing paid, and the WHERE clause demands that
      // same state. Any count other than one row raises the error and rolls back the insert as
      // well.
      u.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORPAGO = :ValorPago, SITUACAO = '2' WHERE CODEMPRESA = :CodEmpresa "
                              "AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec "
                              "AND SITUACAO = '1' AND VALORPAGO = 0"));
      chave(u);
      u.ParamByName(QStringLiteral("ValorPago")).setAsFloat(pago);
      u.ExecSQL();
      if (u.RowsAffected() != 1) throw EErro(QStringLiteral("O documento foi alterado por outro usuário durante a importação."));
      // Discount and interest go as 0 because pago already includes them; repeating them would
      // count them twice. The payment is dated on the due date.
      movimento(QStringLiteral("4"), vencimento, vencimento, 0, pago, 0, operLiq, forma);

      TConsulta op(m_conexao);
      op.setSQL(QStringLiteral("SELECT INTCXA FROM CDOPERC WHERE CODOPER = :CodOper"));
      op.ParamByName(QStringLiteral("CodOper")).setAsString(operLiq);
      op.Open();
      // A missing operation, or an INTCXA that is not a number, counts as 0 and so makes no cash
      // posting.
      const int intCxa = op.IsEmpty() ? 0 : op.Fields(0).AsString().trimmed().toInt();
      // Cash is touched only when the operation's INTCXA is above 1 and the row names a cash
      // account; otherwise the liquidation stands without a cash entry.
      if (intCxa > 1 && !m.isEmpty()) {
        TConsulta s(m_conexao);
        s.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM SALDOST WHERE CODEMPRESA = :CodEmpresa"));
        s.ParamByName(QStringLiteral("CodEmpresa")).setAsString(a);
        s.Open();
        // The branch needs at least one SALDOST row before cash can be posted. Failing here also
        // discards the document and both movements, so the row can be imported again once the
        // balance exists.
        if (s.IsEmpty()) throw EErro(QStringLiteral("O saldo de caixa da filial ") + a + QStringLiteral(" não foi inicializado."));
        TConsulta cx(m_conexao);
        cx.setSQL(QStringLiteral(
          "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, DC, NUMDOCORIG, "
          "LANCAVULSO, CODEMPRESADESPESA, SIMULADO, CENTROCUSTO, USUARIO) VALUES (:NumOrd, :CodEmpresa, :ContaCx, "
          ":DtMovimento, :Historico, :ValorMov, 'D', '', 'N', :CodEmpresa, 'N', :CentroCusto, :Usuario)"));
        // The same number as the document and its movements, which ties the cash entry to them.
        cx.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
        cx.ParamByName(QStringLiteral("CodEmpresa")).setAsString(a);
        cx.ParamByName(QStringLiteral("ContaCx")).setAsString(m);
        cx.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dataMovimento().startOfDay());
        cx.ParamByName(QStringLiteral("Historico")).setAsString(QStringLiteral("Pgto. doc. ") + e +
                                                                QStringLiteral(" Fornecedor: ") + d);
        // What was paid, as the liquidation movement carries it.
        cx.ParamByName(QStringLiteral("ValorMov")).setAsFloat(pago);
        cx.ParamByName(QStringLiteral("CentroCusto")).setAsString(n);
        cx.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
        cx.ExecSQL();
      }
    }
    m_conexao->confirmar();
  } catch (...) {
    // A rollback that fails must not hide the first error, so its own exception is swallowed and
    // the throw below passes on the original one.
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
    throw;
  }
  // Reached only after the commit, so a returned number means that everything for the row was
  // stored.
  return numOrd;
}

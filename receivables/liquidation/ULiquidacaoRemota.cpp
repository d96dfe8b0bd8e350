/*
 * Mirrors a liquidation from the main database onto a second one: it opens the connection that
 * Caminho.ini describes, finds the matching "NF" receivable there, updates its totals and inserts
 * its movement. PChecaConexoesEspeciais must succeed first, because PLiquidaRemoto does nothing
 * without the open connection it leaves behind. The order found in PEDIDOC leads to the receivable
 * in DOCUREC, and the code and NUMORD read from that row key the writes that follow. The totals,
 * the movement and the optional integration and audit rows share one transaction, so a failure in
 * any of them undoes the others.
 */
#include "receivables/liquidation/ULiquidacaoRemota.h"
#include "core/base/UCriptografia.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "payables/comum/UApoioLiquidacao.h"
#include <QTime>

namespace {

// A blank setting comes back as an empty string without reaching the decoder; other values are
// trimmed before decoding.
QString decodifica(const QString& v) { return v.trimmed().isEmpty() ? v.trimmed() : TCriptografia::FDescriptografa(v.trimmed()); }

// "Atenção a Tabela <table> está sem o seguinte campo -> <column>" from an
// engine text naming a column that is not there.
QString msgCampoInexistente(const QString& erro)
{
  // An engine text "Column unknown", line break, "DOCUREC.VALORX" yields table "DOCUREC" and
  // column "VALORX": the 14 skipped characters are the length of the phrase, and only the first
  // line after it is kept. Without a dot the table stays empty; without the phrase both names do.
  QString tabela, campo;
  const int i = int(erro.indexOf(QLatin1String("Column unknown"), 0, Qt::CaseInsensitive));
  if (i >= 0) {
    const QString resto = erro.mid(i + 14).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    campo = resto.section(QLatin1Char('.'), -1).trimmed();
    tabela = resto.contains(QLatin1Char('.')) ? resto.section(QLatin1Char('.'), 0, 0).trimmed() : QString();
  }
  return QStringLiteral("Atenção a Tabela ") + tabela + QStringLiteral(" está sem o seguinte campo -> ") + campo;
}

} // namespace

// The constructor and destructor are defined here, where TConexaoBanco is a complete type; the
// header only declares it, and the unique_ptr member could not delete it there.
TLiquidacaoRemota::TLiquidacaoRemota() = default;
TLiquidacaoRemota::~TLiquidacaoRemota() = default;

// False covers every way of not having a remote database: no file, no path, the main database's
// own path, or a failure while reading, decoding or connecting. The caller cannot tell these
// apart.
bool TLiquidacaoRemota::PChecaConexoesEspeciais(const QString& pasta, const QString& caminhoPrincipal)
{
  // A repeated call first drops the earlier connection, so the early returns below leave the
  // object closed rather than holding a stale one.
  m_aberta = false;
  m_conexao.reset();
  try {
    if (!FArquivoExisteNaPasta(pasta, QStringLiteral("Caminho.ini"))) return false;
    const TIniArquivo ini(FLocalizaArquivo(pasta, QStringLiteral("Caminho.ini")));
    const QString caminho = ini.ReadString(QStringLiteral("DATABASENF"), QStringLiteral("Caminho")).trimmed();
    // Without this comparison the mirror would write into the main database through a second
    // connection. Only blanks at the ends and letter case are ignored; two different spellings of
    // one path count as different databases.
    if (caminho.isEmpty() || caminho.compare(caminhoPrincipal.trimmed(), Qt::CaseInsensitive) == 0) return false;
    // The connection is built in a local and moved into the member only after conectar() returns,
    // so m_conexao never holds one that failed to open.
    auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("QCnRemoto"));
    c->setCaminhoBanco(caminho);
    c->setUsuario(decodifica(ini.ReadString(QStringLiteral("DATABASENF"), QStringLiteral("Usuario"))));
    c->setSenha(decodifica(ini.ReadString(QStringLiteral("DATABASENF"), QStringLiteral("Senha"))));
    c->setParametro(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
    c->setParametro(QStringLiteral("WaitOnLocks"), QStringLiteral("True"));
    c->conectar();
    m_conexao = std::move(c);
    m_aberta = true;
  } catch (...) {
    // A remote database that does not open is simply not used.
    m_conexao.reset();
    m_aberta = false;
  }
  return m_aberta;
}

void TLiquidacaoRemota::PLiquidaRemoto(const TLiquidacaoRemotaDados& d, const QString& usuario,
                                       const QDate& dataMovimento)
{
  // With no remote database the mirror is a silent no-op, so the caller may call it
  // unconditionally.
  if (!m_aberta || !m_conexao) return;
  TConexaoBanco* cn = m_conexao.get();
  // A code "AB1234567801" splits into type "AB", order "12345678" and suffix "01".
  const QString tipoPedido = d.CodDocto.mid(0, 2), codPedido = d.CodDocto.mid(2, 8), sufixo = d.CodDocto.mid(10, 2);
  try {
    cn->iniciarTransacao();
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT TIPOPEDIDO, CODPEDIDO FROM PEDIDOC WHERE CODEMPRESA = :CodEmpresa AND CODCLIENTE = "
                            ":CodCliente AND TIPOPEDIDOIMPORTADO = :Tipo AND CODPEDIDOIMPORTADO = :Codigo"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(d.CodEmpresa);
    q.ParamByName(QStringLiteral("CodCliente")).setAsString(d.CodCliente);
    q.ParamByName(QStringLiteral("Tipo")).setAsString(tipoPedido);
    q.ParamByName(QStringLiteral("Codigo")).setAsString(codPedido);
    q.Open();
    // The type and code of the order that was imported from the liquidated document; joined, they
    // are what NUMDOCORIG holds on the remote receivable. They are read before q receives its next
    // SQL.
    const QString origem = lqCampo(q, "TIPOPEDIDO") + lqCampo(q, "CODPEDIDO");

    q.setSQL(QStringLiteral("SELECT NUMORD, CODDOCTO, DT_VENCIMENTO, VALORDESC, VALORPAGO FROM DOCUREC WHERE CODEMPRESA "
                            "= :CodEmpresa AND CODCLIENTE = :CodCliente AND TIPODOCTO = 'NF' AND CODDOCTO LIKE :Sufixo "
                            "AND NUMDOCORIG = :Origem"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(d.CodEmpresa);
    q.ParamByName(QStringLiteral("CodCliente")).setAsString(d.CodCliente);
    q.ParamByName(QStringLiteral("Sufixo")).setAsString(QLatin1Char('%') + sufixo + QLatin1Char('%'));
    q.ParamByName(QStringLiteral("Origem")).setAsString(origem);
    q.Open();
    // This EErro passes through the handlers below, so the transaction is rolled back before the
    // caller sees it.
    if (q.IsEmpty()) throw EErro(QStringLiteral("Documento não encontrado no banco de dados remoto."));
    // These values are copied out now because q is reused for the update and the insert.
    const QString numOrd = lqCampo(q, "NUMORD"), codDocto = lqCampo(q, "CODDOCTO");
    const bool temVencimento = !q.FieldByName(QStringLiteral("DT_VENCIMENTO")).IsNull();
    const double descRemoto = lqValor(q, "VALORDESC"), pagoRemoto = lqValor(q, "VALORPAGO");

    // The amount due is open − discount + interest, while the stored paid total leaves the
    // interest out. With 100 open, discount 10, interest 5 and 50 paid, 95 is due and 50 covers
    // part of it: the paid total grows by 45 and the discount total by 10.
    const double aberto = FArredonda(d.ValorAberto - d.ValorDesc + d.JurosMulta, 4);
    const double pago = FArredonda(d.ValorPago, 4);
    const double novoDesc = FArredonda(d.ValorDesc + descRemoto, 4);
    const double novoPago = FArredonda(d.ValorPago + pagoRemoto - d.JurosMulta, 4);
    // Comparing at two decimals keeps a remainder below half a cent from leaving the receivable
    // partial: 95.004 due against 95.00 paid settles it in full ("2" and "04").
    const bool parcial = FArredonda(aberto, 2) > FArredonda(pago, 2);
    const QString tipoMov = parcial ? QStringLiteral("05") : QStringLiteral("04");

    // Binds the three key values shared by the statements below; each of them must name its
    // parameters exactly this way. CODDOCTO is the remote document's code, not the one in d.
    const auto chave = [&](TConsulta& c) {
      c.ParamByName(QStringLiteral("CodEmpresa")).setAsString(d.CodEmpresa);
      c.ParamByName(QStringLiteral("CodCliente")).setAsString(d.CodCliente);
      c.ParamByName(QStringLiteral("CodDocto")).setAsString(codDocto);
    };
    q.setSQL(QStringLiteral("UPDATE DOCUREC SET SITUACAO = :Situacao, VALORDESC = :ValorDesc, VALORPAGO = :ValorPago "
                            "WHERE CODEMPRESA = :CodEmpresa AND CODCLIENTE = :CodCliente AND TIPODOCTO = 'NF' AND "
                            "CODDOCTO = :CodDocto"));
    chave(q);
    q.ParamByName(QStringLiteral("Situacao")).setAsString(parcial ? QStringLiteral("3") : QStringLiteral("2"));
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(novoDesc);
    q.ParamByName(QStringLiteral("ValorPago")).setAsFloat(novoPago);
    q.ExecSQL();

    // Stays false unless integration is active, in which case PARAINT decides; it governs both
    // integration rows, for the receivable and for the movement.
    bool impReceber = false;
    if (IntegracaoAtiva) {
      TConsulta p(cn);
      p.setSQL(QStringLiteral("SELECT FIRST 1 IMPRECEBER FROM PARAINT"));
      p.Open();
      impReceber = lqCampo(p, "IMPRECEBER") == QLatin1String("S");
    }
    if (impReceber) {
      // Read back after the update and inside the same transaction, so the integration row is
      // built from the new totals.
      TConsulta origemDoc(cn);
      origemDoc.setSQL(QStringLiteral("SELECT * FROM DOCUREC WHERE CODEMPRESA = :CodEmpresa AND CODCLIENTE = "
                                      ":CodCliente AND TIPODOCTO = 'NF' AND CODDOCTO = :CodDocto"));
      chave(origemDoc);
      origemDoc.Open();
      TConsulta ins(cn);
      ins.setSQL(kSqlInsereMvInteg);
      PGravaMvIntegSql(QStringLiteral("DocuRec"), d.CodEmpresa + ';' + d.CodCliente + ";NF;" + codDocto + ';',
                       QStringLiteral("A"), origemDoc, QStringLiteral("DocuRec"), ins);
    }

    q.setSQL(QStringLiteral(
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, JUROSMULTA, DT_MOVIMENTO, "
      "DT_VENCIMENTO, VALORMOV, VALORDESC, SIST_MANU, ESTORNADO, USUARIO, DATAHORA, CODOPER, CODBANCOPGTO, CODAGENPGTO, "
      "CONTAPGTO, NUMDOCPGTO, CONTACXA, CODFORMAPGTO) VALUES (:CodEmpresa, 'NF', :CodDocto, :CodCliente, :NumOrd, "
      ":TipoMov, :JurosMulta, :DtMovimento, :DtVencimento, :ValorMov, :ValorDesc, 'M', 'N', :Usuario, :DataHora, "
      ":CodOper, :CodBanco, :CodAgen, :Conta, :NumDoc, :ContaCxa, :CodForma)"));
    chave(q);
    // Blank payment details are stored as NULL rather than as empty text.
    const auto texto = [&](const char* p, const QString& v) {
      q.ParamByName(QString::fromLatin1(p)).setValue(v.trimmed().isEmpty() ? QVariant() : QVariant(v.trimmed()));
    };
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(d.JurosMulta);
    q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(d.DtPagamento.startOfDay());
    // The due date comes from the caller, but is written only when the remote receivable has one
    // too; otherwise the movement gets NULL.
    q.ParamByName(QStringLiteral("DtVencimento"))
      .setValue(temVencimento && d.DtVencimento.isValid() ? QVariant(d.DtVencimento.startOfDay()) : QVariant());
    // The movement keeps the whole amount paid, interest included, unlike the total written to
    // DOCUREC.
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(d.ValorPago);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(d.ValorDesc);
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario.left(10));
    // Twelve digits: the movement date as day, month and two-digit year, then the clock time, so
    // 14:07:09 ends the text with 140709. The date may differ from the machine's.
    q.ParamByName(QStringLiteral("DataHora"))
      .setAsString(dataMovimento.toString(QStringLiteral("ddMMyy")) + QTime::currentTime().toString(QStringLiteral("hhmmss")));
    texto("CodOper", d.CodOper);
    texto("CodBanco", d.CodBanco);
    texto("CodAgen", d.CodAgen);
    texto("Conta", d.Conta);
    texto("NumDoc", d.NumDocPgto);
    texto("ContaCxa", d.ContaCxa);
    texto("CodForma", d.CodForma);
    q.ExecSQL();

    if (impReceber) {
      TConsulta mov(cn);
      // The movement can be selected only after the insert above; moving this block up would find
      // no such row.
      mov.setSQL(QStringLiteral("SELECT * FROM MOVIREC WHERE CODEMPRESA = :CodEmpresa AND CODDOCTO = :CodDocto AND "
                                "CODCLIENTE = :CodCliente AND NUMORD = :NumOrd"));
      chave(mov);
      mov.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      mov.Open();
      TConsulta ins(cn);
      ins.setSQL(kSqlInsereMvInteg);
      PGravaMvIntegSql(QStringLiteral("MoviRec"),
                       d.CodEmpresa + ";NF;" + codDocto + ';' + d.CodCliente + ';' + tipoMov + ';' + numOrd + ';',
                       QStringLiteral("I"), mov, QStringLiteral("MoviRec"), ins);
    }
    {
      // The audit row goes through cn as well, which keeps it in this transaction.
      TConsulta p(cn);
      p.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
      p.Open();
      if (lqCampo(p, "USARLOG") == QLatin1String("S"))
        PGravaMovLog(QStringLiteral("MoviRec"), d.CodEmpresa + QStringLiteral("NF") + codDocto + d.CodCliente + tipoMov,
                     QStringLiteral("L"), QString(), cn);
    }
    cn->confirmar();
  } catch (const EBancoDados& e) {
    // A rollback that fails as well is swallowed, so the error reported is the one that caused it.
    try {
      cn->cancelar();
    } catch (...) {
    }
    const QString texto = e.mensagem().toUpper();
    // The text was upper-cased for this test, but the message is built from the original so that
    // names keep their spelling.
    if ((texto.contains(QLatin1String("NOT FOUND")) && texto.contains(QLatin1String("FIELD"))) ||
        texto.contains(QLatin1String("COLUMN UNKNOWN")))
      throw EErro(msgCampoInexistente(e.mensagem()));
    throw EErro(e.mensagem());
  } catch (...) {
    try {
      // The failure may have come before a transaction was running, hence the check. The exception
      // is then passed on unchanged.
      if (cn->emTransacao()) cn->cancelar();
    } catch (...) {
    }
    throw;
  }
}

// The emitter of an imported CT-e as supplier and carrier.
#include "purchasing/entry/UEmitenteCTe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UCursorEspera.h"
#include "core/mensagens/UMessageUtil.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "parties/fornecedores/UFornecedorBO.h"
#include "parties/transportadoras/UTransportadoraRegras.h"
#include <optional>
#include <utility>

namespace emitentecte {

namespace {

// The transaction id the import window's steps share.
constexpr int kTransacaoImportacao = 1;

// The CNPJ is compared as given, so the caller passes it already stripped and cut, as
// PPassoFornecedor does. The last condition keeps suppliers without a document from matching an
// empty value.
bool existeFornecedorAtivo(TConexaoBanco* cn, const QString& cnpj)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select CodFornec From Fornece\n"
                          "Where (CgcCpf = :PCgcCpf) And (Ativo = :PAtivo) And (CgcCpf <> '')"));
  q.ParamByName(QStringLiteral("PCgcCpf")).setValue(cnpj);
  q.ParamByName(QStringLiteral("PAtivo")).setValue(QStringLiteral("S"));
  q.Open();
  return !q.IsEmpty();
}

// Runs after the step's commit, for a supplier that was already there and for one just registered.
// When several active suppliers share the CNPJ, the lowest CodFornec wins; with none, the three
// texts come back empty.
TFornecedorEmitente leFornecedor(TConexaoBanco* cn, const QString& cnpj)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select CodFornec, Nome, Estado From Fornece\n"
                          "Where (CgcCpf = :Pcgccpf) And (Ativo = 'S')\n"
                          "Order By CodFornec"));
  q.ParamByName(QStringLiteral("Pcgccpf")).setValue(cnpj);
  q.Open();
  if (q.IsEmpty()) return {};
  return {q.Fields(0).AsString().trimmed(), q.Fields(1).AsString(), q.Fields(2).AsString().trimmed()};
}

// The emitter's texts as the two rows take them.
struct TDadosEmitente {
  QString nome, fantasia, logradouro, bairro, cMun, cidade, uf, cep, fone, ie, numero;
};

// Texts are cut here to the lengths the two inserts share, so both rows get the same values. The
// name stays whole because the supplier row takes 50 characters of it and the carrier row 35.
TDadosEmitente dadosEmitente(TConexaoBanco* cn, const TClassImportaCTe& l)
{
  TDadosEmitente d;
  d.nome = l.FEmitXNome();
  d.fantasia = l.FEmitXFant().left(40);
  d.logradouro = l.FEmitXLgr().left(50);
  d.bairro = l.FEmitXBairro().left(30);
  d.cMun = l.FEmitCMun().left(7);
  // The city is looked up with the uncut code: one longer than 7 characters finds no city instead
  // of matching by its first 7.
  d.cidade = FCodCidadeIBGE(cn, l.FEmitCMun());
  d.uf = l.FEmitUF().left(2);
  // Punctuation goes before the cut, so that it takes no room: "01310-100" becomes "01310100",
  // exactly 8 characters.
  d.cep = FSoDigitosDocumento(l.FEmitCEP()).left(8);
  d.fone = FSoDigitosDocumento(l.FEmitFone()).left(15);
  d.ie = FSoDigitosDocumento(l.FEmitIE()).left(15);
  d.numero = l.FEmitNro().left(10);
  return d;
}

// The parameters both rows take alike from the emitter.
void ligaDadosEmitente(TConsulta& q, const TDadosEmitente& d, const QString& cnpj)
{
  // Both Insert statements must name all of these parameters. The codes, the names and the flags
  // that differ between the tables are bound by the callers.
  const std::pair<const char*, QString> valores[] = {
    {"PEndereco", d.logradouro}, {"PBairro", d.bairro}, {"PCodMunicipio", d.cMun}, {"PCodCidade", d.cidade},
    {"PEstado", d.uf},           {"PCep", d.cep},       {"PFone", d.fone},         {"PInscEst", d.ie},
    {"PCgcCpf", cnpj},           {"PPessoa", QStringLiteral("J")}, {"PNumero", d.numero}};
  for (const auto& [nome, valor] : valores) q.ParamByName(QLatin1String(nome)).setValue(valor);
}

} // namespace

// Anything other than the three signs stays, spaces and letters included: "12.345.678/0001-95"
// becomes "12345678000195".
QString FSoDigitosDocumento(const QString& texto)
{
  QString r = texto;
  r.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  return r;
}

QString FCodCidadeIBGE(TConexaoBanco* cn, const QString& codMunicipio)
{
  // No city holds a code longer than the column.
  const QString codigo = codMunicipio.trimmed();
  // An empty or overlong code ends here without a query; the caller then stores an empty city
  // code.
  if (codigo.isEmpty() || codigo.size() > 7) return {};
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select CodCidade From Cidades Where CodMunicipio = :pCODMUNICIPIO"));
  q.ParamByName(QStringLiteral("pCODMUNICIPIO")).setValue(codigo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString FMensagemNumeracaoManual()
{
  return QString::fromUtf8("O fornecedor da NF-e não está cadastrado e a numeração de fornecedores é manual.\r"
                           "Cadastre o fornecedor no cadastro de fornecedores e importe o CT-e novamente.");
}

// The branch is used when PCadastraFornecedor asks the supplier register for a code.
TEmitenteCTe::TEmitenteCTe(TConexaoBanco* cn, QString filial) : m_cn(cn), m_filial(std::move(filial)) {}

// One transaction covers the lookup and the registration. Every way out after it starts either
// commits or cancels it, and database errors end here as Falha instead of reaching the window.
TPassoFornecedor TEmitenteCTe::PPassoFornecedor(const TClassImportaCTe& leitor, TFornecedorEmitente& fornecedor)
{
  // Cleared first, so that a caller reusing the structure never sees an earlier emitter after a
  // refusal or a missing CNPJ.
  fornecedor = {};
  const QString cnpj = FSoDigitosDocumento(leitor.FEmitCNPJ().trimmed()).left(14);
  // Leaves before the transaction starts, so there is nothing to cancel.
  if (cnpj.isEmpty()) return TPassoFornecedor::SemCnpj;
  // Held in an optional so that the wait cursor can be dropped before a question or message and
  // put back for the work that follows.
  std::optional<TCursorEspera> espera;
  try {
    PIniciaTransacaoConexao(m_cn, kTransacaoImportacao);
    espera.emplace();
    if (!existeFornecedorAtivo(m_cn, cnpj)) {
      // Typed codes: this step cannot give the supplier a code.
      if (TParametrosCadFornecedor::Ler(m_cn).CodFornecEmp == QLatin1String("M")) {
        // The transaction ends before the message opens, so it is not held while the user reads.
        PCancelaTransacaoConexao(m_cn, kTransacaoImportacao);
        espera.reset();
        TMessageUtil::FAlerta(FMensagemNumeracaoManual());
        return TPassoFornecedor::Recusado;
      }
      espera.reset();
      if (!TMessageUtil::FConfirmacao(
            QString::fromUtf8("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?"))) {
        PCancelaTransacaoConexao(m_cn, kTransacaoImportacao);
        return TPassoFornecedor::Recusado;
      }
      espera.emplace();
      // The returned code is not needed: leFornecedor reads the supplier again by CNPJ, the same
      // way as for one that existed before.
      PCadastraFornecedor(leitor, cnpj);
    }
    // Also reached when the supplier already existed; the commit then just closes the transaction.
    PConfirmaTransacaoConexao(m_cn, kTransacaoImportacao);
    fornecedor = leFornecedor(m_cn, cnpj);
    return TPassoFornecedor::Pronto;
  } catch (const EErro& e) {
    // The cancel can itself fail, for instance on a lost connection. That second error is
    // swallowed so that the user is told the first one.
    try {
      PCancelaTransacaoConexao(m_cn, kTransacaoImportacao);
    } catch (const EErro&) {
      // The attachment is gone: nothing of the step was committed.
    }
    espera.reset();
    fornecedor = {};
    TMessageUtil::FInformacao(QString::fromUtf8("Erro na atualização do fornecedor.\rMotivo: ") + e.mensagem());
    return TPassoFornecedor::Falha;
  }
}

QString TEmitenteCTe::PCadastraFornecedor(const TClassImportaCTe& leitor, const QString& cnpj)
{
  const TParametrosCadFornecedor par = TParametrosCadFornecedor::Ler(m_cn);
  // PPassoFornecedor tests this before asking the user, but the method can also be called
  // directly. The throw comes before any write.
  if (par.CodFornecEmp == QLatin1String("M")) throw EErro(FMensagemNumeracaoManual());
  const TDadosEmitente d = dadosEmitente(m_cn, leitor);
  const QString documento = FSoDigitosDocumento(cnpj).left(14);
  // One attempt: a code another workstation took first fails the step.
  const QString codigo = TFornecedorBO(m_cn).IncluirComCodigo(par, m_filial, {}, [&](const QString& cod) {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral(
      "Insert Into Fornece (CodFornec, Nome, NomeFantasia, Endereco, Bairro, CodMunicipio, CodCidade, Estado, Cep,\n"
      "  Fone, InscEst, CgcCpf, Pessoa_FJ, Ativo, Numero)\n"
      "Values (:PCodFornec, :PNome, :PNomeFantasia, :PEndereco, :PBairro, :PCodMunicipio, :PCodCidade, :PEstado, :PCep,\n"
      "  :PFone, :PInscEst, :PCgcCpf, :PPessoa, :PAtivo, :PNumero)"));
    q.ParamByName(QStringLiteral("PCodFornec")).setValue(cod);
    q.ParamByName(QStringLiteral("PNome")).setValue(d.nome.left(50));
    q.ParamByName(QStringLiteral("PNomeFantasia")).setValue(d.fantasia);
    q.ParamByName(QStringLiteral("PAtivo")).setValue(QStringLiteral("S"));
    ligaDadosEmitente(q, d, documento);
    q.ExecSQL();
  }, 1);
  // Asked after the supplier row is written, because the carrier row stores its code. An error in
  // the carrier insert goes up to the caller, whose rollback takes the supplier too.
  if (TMessageUtil::FConfirmacao(QString::fromUtf8("Deseja cadastrar e vincular o fornecedor como transportadora?")))
    PCadastraTransportadora(leitor, documento, codigo);
  return codigo;
}

void TEmitenteCTe::PCadastraTransportadora(const TClassImportaCTe& leitor, const QString& cnpj, const QString& codFornec)
{
  // Every registration writes a carrier of its own, even when one with the
  // CNPJ exists already.
  // The number is the highest plus one, read without a lock: when another
  // workstation has taken it first the insert is refused and the step fails
  // with both rows rolled back.
  const TDadosEmitente d = dadosEmitente(m_cn, leitor);
  // Stays empty when no carrier has a numeric code, and FProximoCodigo then starts from nothing.
  QString ultimo;
  {
    TConsulta q(m_cn);
    // The pattern lets through codes of one to four digits, so the Cast meets no letters and
    // longer codes do not count. With "0007", "0123" and "A1" the result is 123.
    q.setSQL(QStringLiteral("Select Max(Cast(CodTranspt As Integer)) As CodTranspt From Transpt\n"
                            "Where CodTranspt Similar To '[0-9]{1,4}'"));
    q.Open();
    // Max over no rows still returns one row, holding null, so testing for an empty result would
    // not be enough.
    if (!q.IsEmpty() && !q.Fields(0).IsNull()) ultimo = QString::number(q.Fields(0).AsInteger());
  }
  const QString codTranspt = transportadora::FProximoCodigo(ultimo);
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral(
    "Insert Into Transpt (CodTranspt, Nome, CodEmFornece, Bairro, CadFornecedor, Cep, CgcCpf, CodCidade,\n"
    "  Endereco, Estado, Fone, InscEst, Pessoa_FJ, CodMunicipio, Numero)\n"
    "Values (:PCodTranspt, :PNome, :PCodEmFornece, :PBairro, :PCadFornecedor, :PCep, :PCgcCpf, :PCodCidade,\n"
    "  :PEndereco, :PEstado, :PFone, :PInscEst, :PPessoa, :PCodMunicipio, :PNumero)"));
  q.ParamByName(QStringLiteral("PCodTranspt")).setValue(codTranspt);
  q.ParamByName(QStringLiteral("PNome")).setValue(d.nome.left(35));
  // The link to the supplier is this code together with CadFornecedor "S" below.
  q.ParamByName(QStringLiteral("PCodEmFornece")).setValue(codFornec);
  q.ParamByName(QStringLiteral("PCadFornecedor")).setValue(QStringLiteral("S"));
  ligaDadosEmitente(q, d, cnpj);
  q.ExecSQL();
}

} // namespace emitentecte

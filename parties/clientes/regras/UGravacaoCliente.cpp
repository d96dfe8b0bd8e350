/*
 * Saves a customer with its dependent data in one transaction and holds the tools the deletion
 * code shares. Incluir finds a code, inserts the row and then writes what hangs on it; Alterar
 * locks the row, updates it and compares old with new for the audit. One column list feeds the
 * insert, the update and the integration query, and vinculaColuna decides how each value is bound.
 * Integration and audit come after the data, and the commit comes last. Errors cancel the
 * transaction and are passed on to the caller.
 */
#include "parties/clientes/regras/UGravacaoCliente.h"
#include "core/base/UConversao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/log/ULogArquivo.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include "parties/clientes/UConsultasOftalmologicas.h"
#include <utility>

using namespace gravacaocliente;

namespace gravacaocliente {

namespace {
constexpr long kGdsChaveUnica = 335544665;
constexpr long kGdsChaveDuplicada = 335544349;
constexpr int kSqlCodeChaveDuplicada = -803;
constexpr long kGdsDeadlock = 335544336;
constexpr long kGdsConflitoBloqueio = 335544345;
constexpr long kGdsConflitoAtualizacao = 335544451;
} // namespace

// Without a connection given, the shared one is used. A transaction already running is joined
// rather than nested, and confirmar and cancelar then act on that running transaction.
TTransacaoCliente::TTransacaoCliente(TConexaoBanco* conexao)
  : m_conexao(conexao ? conexao : TConexao::get()->getConexao())
{
  if (m_conexao->emTransacao()) return;
  try {
    TTransactionDesc d;
    d.TransactionID = 1;
    // Read committed lets later statements see what other workstations have committed meanwhile;
    // the numbering and the check of existing codes rely on it.
    d.IsolationLevel = xilREADCOMMITTED;
    m_conexao->iniciarTransacao(d);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar iniciar a transação:\r") + e.mensagem());
  }
}

TTransacaoCliente::~TTransacaoCliente()
{
  // A transaction neither confirmed nor cancelled is undone here. The error is logged instead of
  // thrown, because an exception leaving a destructor would end the program.
  if (m_encerrada) return;
  try {
    cancelar();
  } catch (const EErro& e) {
    FLogArquivo()->erro(this, e.mensagem());
  }
}

void TTransacaoCliente::confirmar()
{
  if (m_conexao->emTransacao()) {
    try {
      m_conexao->confirmar();
    } catch (const EErro& e) {
      throw EErro(QStringLiteral("Ocorreu um erro ao tentar confirmar a transação:\r") + e.mensagem());
    }
  }
  // Reached only after a successful commit. If the commit fails the flag stays false, so a later
  // cancelar or the destructor still undoes the work.
  m_encerrada = true;
}

void TTransacaoCliente::cancelar()
{
  // Set before the rollback is tried, so a rollback that fails here is not tried a second time by
  // the destructor.
  m_encerrada = true;
  if (!m_conexao->emTransacao()) return;
  try {
    m_conexao->cancelar();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar cancelar a transação:\r") + e.mensagem());
  }
}

QString mensagemClienteExcluido()
{
  return QStringLiteral("Este cliente foi excluído por outro usuário.\rNenhuma alteração foi gravada.");
}

bool chaveDuplicada(const EBancoDados& e)
{
  // Any one of the three codes is enough, as the same key violation may be recognised by its Gds
  // code or just by its SQL code.
  return e.codigoGds() == kGdsChaveUnica || e.codigoGds() == kGdsChaveDuplicada
         || e.sqlCode() == kSqlCodeChaveDuplicada;
}

bool conflitoDeBloqueio(const EBancoDados& e)
{
  // The text is searched as well, in lower case, so a conflict is still recognised when neither
  // the code nor the letter case is the expected one.
  const QString t = e.mensagem().toLower();
  return e.codigoGds() == kGdsDeadlock || e.codigoGds() == kGdsConflitoBloqueio
         || e.codigoGds() == kGdsConflitoAtualizacao || t.contains(QLatin1String("update conflicts"))
         || t.contains(QLatin1String("deadlock"));
}

void executa(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  // The values are bound as text whatever the column's type. Every name in the list must occur as
  // a parameter in the statement.
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setAsString(valor);
  q.ExecSQL();
}

bool temLinha(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// Removes hyphens, slashes and dots and then the outer blanks: "12.345/6-7" becomes "1234567".
// Text made of nothing but these signs becomes empty, which the callers treat as no document.
QString cgcCpfGravado(const QString& texto)
{
  QString r = texto;
  for (QChar c : {QChar('-'), QChar('/'), QChar('.')}) r.remove(c);
  return r.trimmed();
}

// Trimmed before padding, because blanks would otherwise use up places: " 123" becomes "00000123".
QString codigoContato(const QString& codigo) { return FZeroEsquerda(codigo.trimmed(), 8); }

// Locks the customer until the transaction ends and returns the three values as they stood, which
// Alterar later compares for its audit notes. No value means that the row no longer exists.
std::optional<TClienteGravado> travaLinha(TConexaoBanco* conexao, const QString& codigo)
{
  return aposOutraEstacao([&]() -> std::optional<TClienteGravado> {
    // The query is created inside the function handed over, so each run of that function begins
    // with a new one.
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select LimiteCredito, Ativo, CliBloqueado From Cliente "
                            "Where CodCliente = :PCODCLIENTE With Lock"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codigo);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return TClienteGravado{q.Fields(0).AsFloat(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed()};
  });
}

} // namespace gravacaocliente

namespace {

// How many numbers the numbering may consume for one customer.
constexpr int kNumerosPorPrefixo = 1000000;

// The CLIENTE columns the register writes, in the order of its statements;
// the update leaves out the key and the columns only a new row gets.
const QStringList& colunasInclusao()
{
  // A name added here enters the insert, the update and the integration query alike. It must be a
  // property of TCliente unless vinculaColuna handles it before its property look-up, because the
  // property found there is used directly.
  static const QStringList c = {
    "NOME", "NOMEFANTASIA", "ENDERECO", "BAIRRO", "ESTADO", "CODCIDADE", "NUMERO", "COMPLEMENTO", "CEP", "CGCCPF",
    "INSCEST", "INSCMUNICIPAL", "PESSOA_FJ", "CONTATO", "FONE", "FAX", "CELULAR", "PREFIXCELULAR", "CODOPCEL",
    "EMAIL", "HOMEPAGE", "DT_CADASTRO", "DT_VALCAD", "DT_NASCIMENTO", "LIMITECREDITO", "CLIBLOQUEADO", "ATIVO",
    "DOCUMENTOESTRANGEIRO", "CODCLASCLI", "CODSEGMENTO", "CODTRANSPT", "CODVENDEND1", "CODVENDEND2LANDIX",
    "CODPRAZO", "CODTVENDA", "CODROTA", "INSCRICAOSUFRAMA", "CODFORNEC", "RETEMISS", "RETEMPISCONFIS",
    "PROTESTARCLIENTE", "OPTANTESIMPLES", "ALIQIRRF", "ALIQIRRFPROD", "CONTRIBUINTEICMS", "OBSERVACAO",
    "TIPOCLIENTE", "PRAZOPGTOLIBERADO", "FORMAPGTOLIBERADO", "CARENCIADEBITOPDV", "OUTRASDESPESASNF",
    "GRUPOSPRODUTO", "PRAZOPROTESTO", "ENDERECOCOB", "NUMEROCOB", "COMPLEMENTOCOB", "BAIRROCOB", "ESTADOCOB",
    "CODCIDADECOB", "CEPCOB", "ENDERECOENT", "NUMEROENT", "COMPLEMENTOENT", "BAIRROENT", "ESTADOENT",
    "CODCIDADEENT", "CEPENT", "CAMPOLIVRE1", "CAMPOLIVRE2", "CAMPOLIVRE3", "CAMPOLIVRE4", "CAMPOLIVRE5",
    "CAMPOLIVRE6", "CAMPOLIVRE7", "CAMPOLIVRE8", "CAMPOLIVRE9", "CAMPOLIVRE10", "REVENDAGROTOXICO", "ENDERECOPR",
    "BAIRROPR", "ESTADOPR", "CODCIDADEPR", "CEPPR", "NOMEPROP", "ESTADOPROP", "CODCIDADEPROP", "DIGITAL1",
    "DIGITAL2", "DIGITAL3", "TPOPADRAOPREVENDA", "CARACTERISTICA_TRIBUTARIA", "REGIMETRIBUTARIO", "DETALHE_REGIME",
    "CODPAIS", "MALADIRETAELETR", "CODREPRESENTANTE", "TIPOVENDA", "CTCTBRED", "NOMESOCIO", "DT_PRIMVENDA",
    "DT_ULTVENDA", "DATA_ULT_ALTERACAO"};
  return c;
}

bool soNaInclusao(const QString& coluna)
{
  // The update skips these columns, so whatever they hold after the insertion is not overwritten
  // by a later save of the register.
  static const QStringList c = {"CTCTBRED", "NOMESOCIO", "DT_PRIMVENDA", "DT_ULTVENDA", "DATA_ULT_ALTERACAO"};
  return c.contains(coluna);
}

bool digital(const QString& coluna) { return coluna.startsWith(QLatin1String("DIGITAL")); }

// One CLIENTE column into its parameter, with the rules of the register.
void vinculaColuna(TConsulta& q, const QString& coluna, const TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  TParametro& p = q.ParamByName(coluna);
  // These two columns and the fingerprints take their values from `dados` and not from the
  // customer, so they must be settled before the property is looked up.
  if (coluna == QLatin1String("DOCUMENTOESTRANGEIRO")) return p.setAsString(dados.documentoEstrangeiro);
  if (coluna == QLatin1String("CODVENDEND2LANDIX")) return p.setAsString(dados.codVendedor2);
  if (digital(coluna)) {
    // The last digit of the name gives the position: DIGITAL2 reads index 1. This works for
    // single-digit suffixes.
    const QByteArray& d = dados.digitais[coluna.right(1).toInt() - 1];
    if (d.isEmpty()) return p.Clear();
    return p.setAsBlob(d);
  }
  const TPropriedade* propriedade = TCliente::classeEstatica().propriedade(coluna);
  const QVariant valor = propriedade->ler(cliente);
  const auto lidaNula = cliente.GetColunasLidasNulas().constFind(coluna);
  // A column that was null when loaded and still holds the value recorded then is written as null
  // again. If a null limit was recorded as 0, an untouched 0 stays null in the table, while a
  // typed 50 is stored. The test precedes the special rules below, so it applies to their columns
  // too.
  if (lidaNula != cliente.GetColunasLidasNulas().constEnd() && lidaNula.value() == valor) return p.Clear();

  if (coluna == QLatin1String("CGCCPF")) {
    const QString cgc = cgcCpfGravado(valor.toString());
    // A document that is empty after the signs are removed is stored as null and not as empty
    // text.
    return cgc.isEmpty() ? p.Clear() : p.setAsString(cgc);
  }
  if (coluna == QLatin1String("EMAIL")) return p.setAsString(valor.toString().trimmed());
  if (coluna == QLatin1String("FONE") || coluna == QLatin1String("FAX"))
    return p.setAsString(FSomenteNumeros(valor.toString().trimmed()));
  if (coluna == QLatin1String("TIPOCLIENTE")) {
    const QString tipo = valor.toString().trimmed();
    return tipo.isEmpty() ? p.Clear() : p.setAsString(tipo);
  }
  // Zero stands for no choice and is stored as null.
  if (coluna == QLatin1String("CODOPCEL")) return valor.toInt() == 0 ? p.Clear() : p.setAsInteger(valor.toInt());
  if (coluna == QLatin1String("OBSERVACAO")) return p.setAsMemo(valor.toString());
  // Columns without a rule of their own are bound by the type their property declares; types not
  // named here go as text.
  switch (propriedade->tipo) {
  case TTipoPropriedade::DataHora: return p.setAsDateTime(valor.toDateTime());
  case TTipoPropriedade::Inteiro: return p.setAsInteger(valor.toInt());
  case TTipoPropriedade::Inteiro64: return p.setAsLargeInt(valor.toLongLong());
  case TTipoPropriedade::Real: return p.setAsFloat(valor.toDouble());
  default: return p.setAsString(valor.toString());
  }
}

} // namespace

EClienteComMovimentos::EClienteComMovimentos() : EErro(TGravacaoCliente::MensagemMovimentos()) {}

TParametrosGravacaoCliente TParametrosGravacaoCliente::Ler(TConexaoBanco* conexao)
{
  TParametrosGravacaoCliente p;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodClienteEmp, UsarLog From Paracad"));
  q.Open();
  // Without a row in Paracad the members keep the values the structure starts with.
  if (!q.IsEmpty()) {
    p.CodClienteEmp = q.Fields(0).AsString().trimmed();
    p.UsarLog = q.Fields(1).AsString().trimmed() == QLatin1String("S");
  }
  return p;
}

// The parameters are taken once and kept, so a change to Paracad reaches a later object and not
// this one.
TGravacaoCliente::TGravacaoCliente(TConexaoBanco* conexao, TParametrosGravacaoCliente parametros, QString codEmpresa)
  : FConexao(conexao), FParametros(std::move(parametros)), FCodEmpresa(std::move(codEmpresa))
{
}

QString TGravacaoCliente::MensagemClienteJaCadastrado() { return QStringLiteral("Cliente já cadastrado."); }

QString TGravacaoCliente::MensagemFornecedorAssociado()
{
  return QStringLiteral("Existe um ou mais fornecedor(es) associado(s) a este cliente.\rA exclusão não será permitida.");
}

QString TGravacaoCliente::MensagemMovimentos()
{
  return QStringLiteral(
    "Cliente possui movimentos, não podendo assim ser excluído.\rDeseja colocá-lo em situação 'desativado'?");
}

// ---------------------------------------------------------------- numbering

bool TGravacaoCliente::clienteExiste(const QString& codigo)
{
  return temLinha(FConexao, QStringLiteral("Select First 1 1 From Cliente Where CodCliente = :PCODCLIENTE"),
                  {{QStringLiteral("PCODCLIENTE"), codigo}});
}

// The counter of the prefix, created with 1 or advanced by one. Another
// workstation that holds the row (or is creating it) is waited for; its
// number is then seen and this one takes the next.
QString TGravacaoCliente::proximoNumero(const QString& prefixo)
{
  // The update comes first because it also takes hold of the counter's row. When it touches no row
  // the prefix is new, and the insert starts it at 1. The select afterwards reads this
  // transaction's own number.
  const qint64 numero = aposOutraEstacao(
    [&] {
      TConsulta q(FConexao);
      q.setSQL(QStringLiteral("Update NCliente Set NumeroClientes = Coalesce(NumeroClientes, 0) + 1 "
                              "Where CodEmpresa = :PCODEMPRESA"));
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(prefixo);
      q.ExecSQL();
      if (q.RowsAffected() == 0)
        executa(FConexao, QStringLiteral("Insert Into NCliente (CodEmpresa, NumeroClientes) Values (:PCODEMPRESA, 1)"),
                {{QStringLiteral("PCODEMPRESA"), prefixo}});
      TConsulta n(FConexao);
      n.setSQL(QStringLiteral("Select NumeroClientes From NCliente Where CodEmpresa = :PCODEMPRESA"));
      n.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(prefixo);
      n.Open();
      return n.Fields(0).AsLargeInt();
    },
    true);
  // Six digits follow the prefix: with "00" and 37 the code is "00000037". Of a longer number the
  // last six digits are kept, so 1000001 gives "000001" after the prefix.
  return prefixo + QString::number(numero).rightJustified(6, QLatin1Char('0')).right(6);
}

// With "M" the typed code is used as it stands and refused if taken. With "S" the prefix is the
// company's code, otherwise "00", and the typed code is ignored.
QString TGravacaoCliente::FGeraCodigoCliente(const QString& codigoDigitado)
{
  if (FParametros.CodClienteEmp == QLatin1String("M")) {
    if (clienteExiste(codigoDigitado)) throw EErro(MensagemClienteJaCadastrado());
    return codigoDigitado;
  }
  const QString prefixo =
    FParametros.CodClienteEmp == QLatin1String("S") ? FCodEmpresa.trimmed() : QStringLiteral("00");
  // The limit equals the number of different six-digit endings, so the search ends even when every
  // code of the prefix is taken. Each number tried advances the counter, also when its code turns
  // out to be in use.
  for (int i = 0; i < kNumerosPorPrefixo; ++i) {
    const QString codigo = proximoNumero(prefixo);
    if (!clienteExiste(codigo)) return codigo;
  }
  throw EErro(QStringLiteral("Não há código livre para um novo cliente com o prefixo %1.").arg(prefixo));
}

// ----------------------------------------------------------------- the row

void TGravacaoCliente::insereCliente(const TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  TConsulta q(FConexao);
  // The colon before %2 serves the first parameter and the separator brings the others: NOME and
  // NOMEFANTASIA become ":NOME, :NOMEFANTASIA". The key is not in the list and is added by hand.
  q.setSQL(QStringLiteral("Insert Into Cliente (CODCLIENTE, %1) Values (:CODCLIENTE, :%2)")
             .arg(colunasInclusao().join(QStringLiteral(", ")), colunasInclusao().join(QStringLiteral(", :"))));
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(cliente.GetCodcliente());
  for (const QString& coluna : colunasInclusao()) vinculaColuna(q, coluna, cliente, dados);
  q.ExecSQL();
}

void TGravacaoCliente::atualizaCliente(const TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  // An empty CPF/CNPJ keeps the one stored.
  const bool comCgc = !cgcCpfGravado(cliente.GetCgccpf()).isEmpty();
  QStringList colunas;
  // The filtered list builds the statement and then binds it; using the full list for either would
  // leave assignments and parameters out of step.
  for (const QString& coluna : colunasInclusao())
    if (!soNaInclusao(coluna) && (comCgc || coluna != QLatin1String("CGCCPF"))) colunas << coluna;
  QStringList atribuicoes;
  for (const QString& coluna : colunas) atribuicoes << coluna + QStringLiteral(" = :") + coluna;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Update Cliente Set %1 Where CodCliente = :OLD_CODCLIENTE")
             .arg(atribuicoes.join(QStringLiteral(", "))));
  for (const QString& coluna : colunas) vinculaColuna(q, coluna, cliente, dados);
  // The key is found by the code in the model and is not among the assignments, so an update never
  // renames a customer.
  q.ParamByName(QStringLiteral("OLD_CODCLIENTE")).setAsString(cliente.GetCodcliente());
  q.ExecSQL();
}

// ------------------------------------------------------ audit, integration

void TGravacaoCliente::gravaIntegracao(const QString& codigo, const QString& acao)
{
  // With integration switched off nothing is read or written.
  if (!IntegracaoAtiva) return;
  QStringList colunas = {QStringLiteral("CODCLIENTE")};
  // The fingerprint columns are left out of what is passed on.
  for (const QString& c : colunasInclusao())
    if (!digital(c)) colunas << c;
  TConsulta origem(FConexao);
  origem.setSQL(QStringLiteral("Select %1 From Cliente Where CodCliente = :PCODCLIENTE").arg(colunas.join(", ")));
  origem.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codigo);
  // The row is read back from the table, within the same transaction, so the record carries what
  // was stored. The caller must run this after its changes, or before them when it deletes the
  // row.
  origem.Open();
  TConsulta insercao(FConexao);
  insercao.setSQL(QStringLiteral("insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, "
                                 "CAMPO3, CAMPO4, CAMPO5) values (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, "
                                 ":Campo2, :Campo3, :Campo4, :Campo5)"));
  PGravaMvIntegSql(QStringLiteral("Cliente"), codigo, acao, origem, QStringLiteral("QGravaCliente"), insercao);
}

void TGravacaoCliente::gravaAuditoria(const QString& codigo, const QString& acao, const QString& observacao)
{
  if (FParametros.UsarLog) PGravaMovLog(QStringLiteral("Cliente"), codigo, acao, observacao, FConexao);
}

// ----------------------------------------------------------------- the save

QString TGravacaoCliente::Incluir(TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  TTransacaoCliente transacao(FConexao);
  // Both values are kept because the model is changed before the outcome is known.
  const QString digitado = cliente.GetCodcliente();
  const QString ativoAntes = cliente.GetAtivo();
  cliente.SetAtivo(QStringLiteral("S"));
  try {
    // A code another workstation saves between the look-up and the insert
    // is met as a key: the next number is taken.
    for (int tentativa = 1;; ++tentativa) {
      // Each attempt starts from the typed code and not from the number that just failed.
      cliente.SetCodcliente(FGeraCodigoCliente(digitado));
      try {
        insereCliente(cliente, dados);
        break;
      } catch (const EBancoDados& e) {
        if (!chaveDuplicada(e)) throw;
        // A typed code cannot be replaced by another, so a collision is reported at once;
        // generated codes are tried again up to kTentativas times.
        if (FParametros.CodClienteEmp == QLatin1String("M")) throw EErro(MensagemClienteJaCadastrado());
        if (tentativa >= kTentativas) throw;
      }
    }
    const QString codigo = cliente.GetCodcliente();
    // The failure notes belong to one save, so those of an earlier one are cleared before the
    // steps that may set them.
    FFalhaEnderecoNfe.clear();
    FFalhaEmailPrincipal.clear();
    gravaEnderecoNfeTolerando(codigo, dados.enderecoNfe);
    // The dependent data is written after the loop because its rows need the code that was finally
    // accepted.
    if (dados.consultasOftalmologicas) dados.consultasOftalmologicas->Gravar(FConexao, codigo);
    gravaContasFiliais(codigo, dados);
    gravaContatos(codigo, dados);
    if (dados.gravaEmailPrincipal && !cliente.GetEmail().trimmed().isEmpty())
      gravaEmailPrincipalTolerando(cliente, false);
    gravaVinculoFornecedor(cliente, dados);
    gravaIntegracao(codigo, QStringLiteral("I"));
    gravaAuditoria(codigo, QStringLiteral("I"), QString());
    transacao.confirmar();
  } catch (...) {
    // The model keeps what was typed: nothing of this inclusion stayed.
    cliente.SetCodcliente(digitado);
    cliente.SetAtivo(ativoAntes);
    transacao.cancelar();
    throw;
  }
  return cliente.GetCodcliente();
}

void TGravacaoCliente::Alterar(TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  const QString codigo = cliente.GetCodcliente();
  TTransacaoCliente transacao(FConexao);
  try {
    FFalhaEnderecoNfe.clear();
    FFalhaEmailPrincipal.clear();
    // The lock comes before any write, so the values compared at the end are the ones this save
    // replaced and nobody else can change the row in between.
    const std::optional<TClienteGravado> antes = travaLinha(FConexao, codigo);
    if (!antes) throw EErro(mensagemClienteExcluido());
    if (dados.atualizaFichaCadastral) atualizaFichaCadastral(cliente);
    atualizaCliente(cliente, dados);
    // Unlike an inclusion, a change writes this address only when the caller asks for it.
    if (dados.gravaEnderecoNfe) gravaEnderecoNfeTolerando(codigo, dados.enderecoNfe);
    if (dados.consultasOftalmologicas) dados.consultasOftalmologicas->Gravar(FConexao, codigo);
    gravaContasFiliais(codigo, dados);
    gravaContatos(codigo, dados);
    // A blank e-mail writes nothing, and emailPrincipalPendente is asked last, after the flag and
    // the text have allowed it.
    if (dados.gravaEmailPrincipal && !cliente.GetEmail().trimmed().isEmpty() && emailPrincipalPendente(cliente, dados))
      gravaEmailPrincipalTolerando(cliente, true);
    gravaVinculoFornecedor(cliente, dados);
    gravaIntegracao(codigo, QStringLiteral("A"));

    // The change audit compares the row as this transaction found it with
    // what is written now.
    QStringList notas;
    const double limite = cliente.GetLimitecredito();
    // Both limits are compared at two decimals, so 100.001 against 100.00 gives no note. The new
    // value is shown as the screen had it when that text was supplied.
    if (FArredonda(antes->limite, 2) != FArredonda(limite, 2))
      notas << QStringLiteral("Limite de credito alterado: ") + conv::realParaTexto(antes->limite) + QStringLiteral(" -> ")
                 + (dados.limiteCreditoExibido.isEmpty() ? conv::realParaTexto(limite) : dados.limiteCreditoExibido);
    // Anything other than "N" counts as active now, but a note needs an exact earlier "S" or "N".
    // A row whose Ativo was blank therefore gives no note about it.
    const bool desativado = cliente.GetAtivo().trimmed() == QLatin1String("N");
    if (desativado && antes->ativo == QLatin1String("S")) notas << QStringLiteral("Desativado cliente ") + codigo;
    else if (!desativado && antes->ativo == QLatin1String("N")) notas << QStringLiteral("Reativado cliente ") + codigo;
    // The block works the other way round: just "S" counts as blocked. Going from "N" to "S" notes
    // the block, and from "S" to anything else notes the release.
    const bool bloqueado = cliente.GetClibloqueado().trimmed() == QLatin1String("S");
    if (bloqueado && antes->bloqueado == QLatin1String("N")) notas << QStringLiteral("Bloqueado cliente ") + codigo;
    else if (!bloqueado && antes->bloqueado == QLatin1String("S"))
      notas << QStringLiteral("Desbloqueado cliente ") + codigo;
    // A save without a noteworthy change still leaves one audit record, with an empty remark. With
    // several changes each note gets a record of its own.
    if (notas.isEmpty()) notas << QString();
    for (const QString& nota : notas) gravaAuditoria(codigo, QStringLiteral("A"), nota);
    // The audit and integration records are committed together with the data, so none of them
    // remains for a change that was undone.
    transacao.confirmar();
  } catch (...) {
    transacao.cancelar();
    throw;
  }
}


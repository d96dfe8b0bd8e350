/*
 * Checks and writes the cities in CIDADES, together with the rows of CEP that repeat a city's
 * name. The validators return an empty string for success and a message for a refusal, so they can
 * be called one at a time or chained by FValidaCidade. PInclui, PAltera and PExclui open a
 * transaction, repeat the checks inside it, run the SQL, record the integration row and call
 * confirmar() last. A refusal there is thrown as EErro, before confirmar() is reached. All queries
 * use FConexao, which this class does not delete.
 */
#include "registers/lugares/UCidadeBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "registers/usocadastro/UUsoCadastro.h"
#include <memory>

namespace {

// Selects all columns because the same open query is also handed to PGravaMvInteg, not only to
// lgc_comoCidade.
const QString lgc_sqlLinha = QStringLiteral("SELECT * FROM CIDADES WHERE CODCIDADE = :pCod");

// Returns the query already open, positioned on the city or empty when the code does not exist.
// Callers that read fields must test IsEmpty() first.
std::unique_ptr<TConsulta> lgc_leLinha(TConexaoBanco* conexao, const QString& codigo)
{
  auto q = std::make_unique<TConsulta>(conexao);
  q->setSQL(lgc_sqlLinha);
  q->ParamByName(QStringLiteral("pCod")).setAsString(codigo);
  q->Open();
  return q;
}

// Texts are trimmed so that padding blanks of a column do not make two equal cities differ.
// PAltera compares whole TCidade values with ==, so the `vista` it receives must have been trimmed
// in the same way, as FBusca does.
TCidade lgc_comoCidade(TConsulta& q)
{
  TCidade c;
  c.codCidade = q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed();
  c.cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed();
  c.estado = q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed();
  c.codMunicipio = q.FieldByName(QStringLiteral("CODMUNICIPIO")).AsString().trimmed();
  c.codSiafi = q.FieldByName(QStringLiteral("CODSIAFI")).AsString().trimmed();
  c.aliqIrrf = q.FieldByName(QStringLiteral("ALIQIRRF")).AsFloat();
  c.aliqIrrfProd = q.FieldByName(QStringLiteral("ALIQIRRFPROD")).AsFloat();
  return c;
}

// An empty text gives true, which lets FValidaCodMunicipio accept a blank code where none is
// required.
bool lgc_soDigitos(const QString& s)
{
  for (const QChar ch : s)
    if (!ch.isDigit()) return false;
  return true;
}

// The INSERT of PInclui and the UPDATE of PAltera use these same seven parameter names. A new
// column needs its placeholder in both statements and its line here.
void lgc_vinculaCampos(TConsulta& q, const TCidade& c)
{
  q.ParamByName(QStringLiteral("pCod")).setAsString(c.codCidade);
  q.ParamByName(QStringLiteral("pNome")).setAsString(c.cidade);
  q.ParamByName(QStringLiteral("pEst")).setAsString(c.estado);
  q.ParamByName(QStringLiteral("pMun")).setAsString(c.codMunicipio);
  q.ParamByName(QStringLiteral("pSiafi")).setAsString(c.codSiafi);
  q.ParamByName(QStringLiteral("pIrrf")).setAsFloat(c.aliqIrrf);
  q.ParamByName(QStringLiteral("pIrrfProd")).setAsFloat(c.aliqIrrfProd);
}

// The registers that point to a city, in the order of the refusal's words.
struct TLgcUsoCidade {
  QList<TReferenciaCadastro> referencias;
  QString palavra;
};

// Built once, on the first call. The three client columns share one entry, so a client is named
// once however many of them match: a city used as CODCIDADECOB and also by a supplier gives
// "cliente(s)" and "fornecedor(es)".
const QList<TLgcUsoCidade>& lgc_usos()
{
  static const QList<TLgcUsoCidade> usos = {
    {{{QStringLiteral("CLIENTE"), QStringLiteral("CODCIDADE")},
      {QStringLiteral("CLIENTE"), QStringLiteral("CODCIDADECOB")},
      {QStringLiteral("CLIENTE"), QStringLiteral("CODCIDADEENT")}},
     QStringLiteral("cliente(s)")},
    {{{QStringLiteral("FORNECE"), QStringLiteral("CODCIDADE")}}, QStringLiteral("fornecedor(es)")},
    {{{QStringLiteral("FILIAIS"), QStringLiteral("CODCIDADE")}}, QStringLiteral("filiais")},
    {{{QStringLiteral("VENDEND"), QStringLiteral("CODCIDADE")}}, QStringLiteral("vendedor(es)")},
    {{{QStringLiteral("TRANSPT"), QStringLiteral("CODCIDADE")}}, QStringLiteral("transportadora(s)")},
  };
  return usos;
}

} // namespace

// MAX compares the codes as text, which agrees with number order only because they are zero-filled
// to one width: "00100" sorts above "00099", while "99" would sort above "100". The code is not
// reserved, so two users may be offered the same one; PInclui checks it again when saving.
QString TCidadeBO::FProximoCodigo()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT MAX(CODCIDADE) AS CODCIDADE FROM CIDADES"));
  q.Open();
  const QString ultimo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
  return TRegrasCodigo::FProximoCodigo(ultimo, kLarguraCodigo);
}

std::optional<TCidade> TCidadeBO::FBusca(const QString& codigo)
{
  auto q = lgc_leLinha(FConexao, codigo);
  if (q->IsEmpty()) return std::nullopt;
  return lgc_comoCidade(*q);
}

// Changes the caller's `codigo`: "12" becomes "00012" before the search. Any mode other than "I"
// needs the code to exist.
QString TCidadeBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  if (encontrado) *encontrado = false;
  if (codigo.trimmed().isEmpty()) return msgcidade::kCodigoBranco;
  codigo = FZeroEsquerda(codigo.trimmed(), kLarguraCodigo);
  const bool existe = FBusca(codigo).has_value();
  // Tells whether the row exists, apart from the verdict: in inclusion a found code sets true and
  // is still refused.
  if (encontrado) *encontrado = existe;
  if (modo == QLatin1String("I")) return existe ? msgcidade::kCodigoJaCadastrado : QString();
  return existe ? QString() : msgcidade::kCodigoNaoCadastrado;
}

QString TCidadeBO::FValidaNome(const QString& nome)
{
  return nome.trimmed().isEmpty() ? msgcidade::kNomeBranco : QString();
}

QString TCidadeBO::FValidaEstado(const QString& estado)
{
  if (estado.trimmed().isEmpty()) return msgcidade::kEstadoBranco;
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT ESTADO FROM ESTADOS WHERE ESTADO = :pEst"));
  q.ParamByName(QStringLiteral("pEst")).setAsString(estado);
  q.Open();
  return q.IsEmpty() ? msgcidade::kEstadoNaoCadastrado : QString();
}

// The digit check applies in every mode and state, the blank check only where `exige` holds. A
// blank code in mode "A" is refused for "SP" and accepted for "EX"; "35A" is refused for both.
QString TCidadeBO::FValidaCodMunicipio(const QString& codigo, const QString& estado, const QString& modo)
{
  const bool exige = (modo == QLatin1String("I") || modo == QLatin1String("A")) && estado != QLatin1String("EX");
  if (exige && codigo.trimmed().isEmpty()) return msgcidade::kMunicipioBranco;
  if (!lgc_soDigitos(codigo.trimmed())) return msgcidade::kMunicipioNaoNumerico;
  return {};
}

// Both ends are accepted, so 0 passes here, unlike the state's rate in TEstadoBO::FValidaAliquota.
QString TCidadeBO::FValidaAliquota(double valor, const QString& nome)
{
  if (valor < 0) return QStringLiteral("A ") + nome + QStringLiteral(" não pode ser negativa.");
  if (valor > 100) return QStringLiteral("A ") + nome + QStringLiteral(" não pode ser superior a 100%.");
  return {};
}

// Each check runs only while `erro` is empty, so the first refusal is returned and the later
// queries are spared. The city is not const because FValidaCodigo writes the zero-filled code back
// into it, and the caller must save that one.
QString TCidadeBO::FValidaCidade(TCidade& cidade, const QString& modo)
{
  QString erro = FValidaCodigo(cidade.codCidade, modo);
  if (erro.isEmpty()) erro = FValidaNome(cidade.cidade);
  if (erro.isEmpty()) erro = FValidaEstado(cidade.estado);
  if (erro.isEmpty()) erro = FValidaCodMunicipio(cidade.codMunicipio, cidade.estado, modo);
  if (erro.isEmpty()) erro = FValidaAliquota(cidade.aliqIrrf, msgcidade::kAliqServico);
  if (erro.isEmpty()) erro = FValidaAliquota(cidade.aliqIrrfProd, msgcidade::kAliqProduto);
  return erro;
}

// `exceto` keeps a city from counting as its own duplicate; PAltera passes the city's code there.
bool TCidadeBO::FExisteNomeNoEstado(const QString& nome, const QString& estado, const QString& exceto)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODCIDADE FROM CIDADES WHERE CIDADE = :pNome AND ESTADO = :pEst "
                          "AND CODCIDADE <> :pExceto"));
  q.ParamByName(QStringLiteral("pNome")).setAsString(nome);
  q.ParamByName(QStringLiteral("pEst")).setAsString(estado);
  q.ParamByName(QStringLiteral("pExceto")).setAsString(exceto);
  q.Open();
  return !q.IsEmpty();
}

// Uses the same name and state conditions as the UPDATE of CEP in PAltera; keep them in step or
// the number announced will differ from the rows changed. An unknown code makes the inner SELECT
// null, which matches nothing and counts 0.
int TCidadeBO::FCepsARenomear(const QString& codigo, const QString& estadoDigitado)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CEP WHERE UF = :pUf AND "
                          "CIDADE = (SELECT CIDADE FROM CIDADES WHERE CODCIDADE = :pCod)"));
  q.ParamByName(QStringLiteral("pUf")).setAsString(estadoDigitado);
  q.ParamByName(QStringLiteral("pCod")).setAsString(codigo);
  q.Open();
  return q.FieldByName(QStringLiteral("N")).AsInteger();
}

QStringList TCidadeBO::FCadastrosQueUsam(const QString& codigo)
{
  QStringList palavras;
  for (const auto& uso : lgc_usos())
    if (TUsoCadastro::FPrimeiraReferencia(FConexao, uso.referencias, codigo)) palavras << uso.palavra;
  return palavras;
}

// CEP is searched by name and state, the other registers by code. The city must therefore carry
// its stored name, not one being typed. A match in CEP returns at once, without looking at the
// registers.
QString TCidadeBO::FMotivoNaoExcluir(const TCidade& cidade)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM CEP WHERE CIDADE = :pNome AND UF = :pUf"));
  q.ParamByName(QStringLiteral("pNome")).setAsString(cidade.cidade);
  q.ParamByName(QStringLiteral("pUf")).setAsString(cidade.estado);
  q.Open();
  if (!q.IsEmpty()) return msgcidade::kUsadaNoCep;
  const QStringList palavras = FCadastrosQueUsam(cidade.codCidade);
  if (!palavras.isEmpty())
    return msgcidade::kUsadaEmCadastros + palavras.join(QLatin1Char(',')) + msgcidade::kUsadaEmCadastrosFim;
  return {};
}

bool TCidadeBO::FSiafiEditavel(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT TIPOAMBIENTE, PREFEITURA FROM PARANFSE WHERE CODEMPRESA = :pCodEmpresa"));
  q.ParamByName(QStringLiteral("pCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  // A company without a row in PARANFSE cannot edit the code.
  if (q.IsEmpty()) return false;
  const QString ambiente = q.FieldByName(QStringLiteral("TIPOAMBIENTE")).AsString().trimmed();
  return (ambiente == QLatin1String("1") || ambiente == QLatin1String("2")) &&
         q.FieldByName(QStringLiteral("PREFEITURA")).AsInteger() == 3;
}

// Reads the row from the database at the moment of the call, so it must exist then: call this
// after an INSERT or UPDATE but before a DELETE. The key sent is the code and a semicolon, as in
// "00012;".
void TCidadeBO::gravaIntegracao(const QString& codigo, const QString& acao)
{
  if (!IntegracaoAtiva) return;
  auto linha = lgc_leLinha(FConexao, codigo);
  PGravaMvInteg(kTabelaIntegracao, codigo + QLatin1Char(';'), acao, *linha, kTabelaIntegracao, FConexao);
}

void TCidadeBO::PInclui(const TCidade& cidade)
{
  TCidade c = cidade;
  // Trimmed before the duplicate search, so that search and the INSERT work with the same name.
  c.cidade = c.cidade.trimmed();
  TTransacao transacao(FConexao);
  const QString erro = FValidaCidade(c, QStringLiteral("I"));
  if (!erro.isEmpty()) throw EErro(erro);
  if (FExisteNomeNoEstado(c.cidade, c.estado)) throw EErro(msgcidade::kJaCadastrada);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO, CODSIAFI, ALIQIRRF, "
                          "ALIQIRRFPROD) VALUES (:pCod, :pNome, :pEst, :pMun, :pSiafi, :pIrrf, :pIrrfProd)"));
  lgc_vinculaCampos(q, c);
  q.ExecSQL();
  gravaIntegracao(c.codCidade, QStringLiteral("I"));
  transacao.confirmar();
}

int TCidadeBO::PAltera(const TCidade& vista, const TCidade& nova)
{
  TCidade c = nova;
  // The key is taken from the city the user saw; a different code in `nova` is ignored.
  c.codCidade = vista.codCidade;
  TTransacao transacao(FConexao);
  auto linha = lgc_leLinha(FConexao, vista.codCidade);
  if (linha->IsEmpty()) throw EErro(msgcidade::kExcluidaPorOutro.arg(vista.codCidade));
  const TCidade atual = lgc_comoCidade(*linha);
  // Refuses the save when any field differs from what the user saw, so another user's change is
  // not overwritten unnoticed.
  if (!(atual == vista)) throw EErro(msgcidade::kAlteradaPorOutro.arg(vista.codCidade));
  const QString erro = FValidaCidade(c, QStringLiteral("A"));
  if (!erro.isEmpty()) throw EErro(erro);
  // The name is searched only when it or the state changes. A city that already shares its name
  // with another can still have its rates edited.
  if ((atual.cidade != c.cidade || atual.estado != c.estado) && FExisteNomeNoEstado(c.cidade, c.estado, c.codCidade))
    throw EErro(msgcidade::kJaCadastrada);
  // Postal codes of the stored name, in the city's own (typed) state only.
  TConsulta cep(FConexao);
  cep.setSQL(QStringLiteral("UPDATE CEP SET CIDADE = :pNovo WHERE CIDADE = :pAntigo AND UF = :pUf"));
  cep.ParamByName(QStringLiteral("pNovo")).setAsString(c.cidade);
  cep.ParamByName(QStringLiteral("pAntigo")).setAsString(atual.cidade);
  cep.ParamByName(QStringLiteral("pUf")).setAsString(c.estado);
  cep.ExecSQL();
  const int renomeados = static_cast<int>(cep.RowsAffected());
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("UPDATE CIDADES SET CIDADE = :pNome, ESTADO = :pEst, CODMUNICIPIO = :pMun, "
                          "CODSIAFI = :pSiafi, ALIQIRRF = :pIrrf, ALIQIRRFPROD = :pIrrfProd WHERE CODCIDADE = :pCod"));
  lgc_vinculaCampos(q, c);
  q.ExecSQL();
  gravaIntegracao(c.codCidade, QStringLiteral("A"));
  transacao.confirmar();
  return renomeados;
}

// Only the code of `vista` is used. Name and state come from the row read here, so the CEP check
// follows a rename made since the user opened the city.
void TCidadeBO::PExclui(const TCidade& vista)
{
  TTransacao transacao(FConexao);
  auto linha = lgc_leLinha(FConexao, vista.codCidade);
  if (linha->IsEmpty()) throw EErro(msgcidade::kExcluidaPorOutro.arg(vista.codCidade));
  const TCidade atual = lgc_comoCidade(*linha);
  const QString motivo = FMotivoNaoExcluir(atual);
  if (!motivo.isEmpty()) throw EErro(motivo);
  // Must come before the DELETE, because gravaIntegracao reads the row it records.
  gravaIntegracao(atual.codCidade, QStringLiteral("E"));
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("DELETE FROM CIDADES WHERE CODCIDADE = :pCod"));
  q.ParamByName(QStringLiteral("pCod")).setAsString(atual.codCidade);
  q.ExecSQL();
  transacao.confirmar();
}

/*
 * Writes a supplier and the rows that hang from it, and works out whether it may be deleted. Each
 * public write opens a transaction, touches the Fornece row first, then the dependent rows through
 * the private steps, and confirms last, so an exception on the way leaves nothing saved. The
 * private steps open no transaction of their own and rely on the caller's. Inclusion and
 * alteration share one column list and one binding function, which must stay in step. The audit
 * and integration rows are written inside the same transaction, at a point where the supplier row
 * can still be read.
 */
#include "parties/fornecedores/UFornecedorGravacao.h"
#include "commerce/b2b/UDistribuidorB2BBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "params/UParaDiv.h"
#include "params/UParametrosBO.h"
#include <utility>

namespace {

// Thrown by Alterar and Desativar when their Update touches no row, which is how they learn that
// the supplier is gone; Excluir has a text of its own for the same case.
const QString kFornecedorExcluido =
  QStringLiteral("Este fornecedor foi excluído por outro usuário.\rNenhuma alteração foi gravada.");

// Every column the register writes (all of FORNECE but CODMUNICIPIO and
// OPTANTESIMPLES), in the order of the statements below.
const QStringList& colunasGravadas()
{
  // Each name serves twice, as the column and as the ":NAME" parameter that vinculaColunas fills.
  // CODFORNEC is left out: Incluir adds it by itself, and Alterar uses it only in the Where, so an
  // alteration cannot change the code.
  static const QStringList c = {
    QStringLiteral("NOME"), QStringLiteral("NOMEFANTASIA"), QStringLiteral("BAIRRO"), QStringLiteral("CEP"),
    QStringLiteral("CAMPOLIVRE1"), QStringLiteral("CAMPOLIVRE2"), QStringLiteral("CGCCPF"),
    QStringLiteral("CODCIDADE"), QStringLiteral("CODTIPO"), QStringLiteral("CONTACX"), QStringLiteral("CONTATO"),
    QStringLiteral("CTCTBRED"), QStringLiteral("ENDERECO"), QStringLiteral("ESTADO"), QStringLiteral("FAX"),
    QStringLiteral("FONE"), QStringLiteral("INSCEST"), QStringLiteral("OBSERVACAO"), QStringLiteral("PESSOA_FJ"),
    QStringLiteral("HOMEPAGE"), QStringLiteral("EMAIL"), QStringLiteral("ATIVO"), QStringLiteral("CODCLIENTE"),
    QStringLiteral("CELULAR"), QStringLiteral("INSCMUNICIPAL"), QStringLiteral("TIPOFORNECE"),
    QStringLiteral("COMISSAO"), QStringLiteral("COMPLEMENTO"), QStringLiteral("NUMERO"),
    QStringLiteral("IDENTIFICACAO"), QStringLiteral("CARACTERISTICA_TRIBUTARIA"),
    QStringLiteral("REGIMETRIBUTARIO"), QStringLiteral("DETALHE_REGIME")};
  return c;
}

// Fills the parameters of both the Insert and the Update. Values go by name, so the order here is
// free, but a column added to colunasGravadas needs its line here too, and one removed there must
// go from here.
void vinculaColunas(TConsulta& q, const TGravacaoFornecedor& d)
{
  const TFornecedor& f = d.fornecedor;
  auto texto = [&q](const char* nome, const QString& v) { q.ParamByName(QString::fromLatin1(nome)).setAsString(v); };
  texto("NOME", f.GetNome());
  texto("NOMEFANTASIA", f.GetNomefantasia());
  texto("BAIRRO", f.GetBairro());
  texto("CEP", f.GetCep());
  texto("CAMPOLIVRE1", f.GetCampolivre1());
  texto("CAMPOLIVRE2", f.GetCampolivre2());
  texto("CGCCPF", f.GetCgccpf());
  texto("CODCIDADE", f.GetCodcidade());
  texto("CODTIPO", f.GetCodtipo());
  texto("CONTACX", f.GetContacx());
  texto("CONTATO", f.GetContato());
  texto("CTCTBRED", f.GetCtctbred());
  texto("ENDERECO", f.GetEndereco());
  texto("ESTADO", f.GetEstado());
  texto("FAX", f.GetFax());
  texto("FONE", f.GetFone());
  texto("INSCEST", f.GetInscest());
  q.ParamByName(QStringLiteral("OBSERVACAO")).setAsMemo(f.GetObservacao());
  texto("PESSOA_FJ", f.GetPessoa_fj());
  texto("HOMEPAGE", f.GetHomepage());
  texto("EMAIL", f.GetEmail());
  texto("ATIVO", f.GetAtivo());
  texto("CODCLIENTE", f.GetCodcliente());
  texto("CELULAR", f.GetCelular());
  texto("INSCMUNICIPAL", f.GetInscmunicipal());
  texto("TIPOFORNECE", f.GetTipofornece());
  q.ParamByName(QStringLiteral("COMISSAO")).setAsFloat(f.GetComissao());
  texto("COMPLEMENTO", f.GetComplemento());
  texto("NUMERO", f.GetNumero());
  // This one comes from the save data and not from the supplier record, so a value held in the
  // record's own field would not be written.
  q.ParamByName(QStringLiteral("IDENTIFICACAO")).setAsInteger(d.identificacao);
  q.ParamByName(QStringLiteral("CARACTERISTICA_TRIBUTARIA")).setAsInteger(f.GetCaracteristica_Tributaria());
  q.ParamByName(QStringLiteral("REGIMETRIBUTARIO")).setAsInteger(f.GetRegimeTributario());
  q.ParamByName(QStringLiteral("DETALHE_REGIME")).setAsInteger(f.GetDetalhe_Regime());
}

// Runs one statement that returns no rows, with every value bound as text. It does not report how
// many rows were touched, so callers that must know whether the supplier still exists run their
// own query.
void executaGravForne(TConexaoBanco* conexao, const QString& sql, const QList<std::pair<QString, QString>>& valores)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setAsString(valor);
  q.ExecSQL();
}

// Tells whether a statement finds anything. The text given must name its single parameter
// PCODFORNEC; the callers ask for "First 1 1", a constant from at most one row, since only
// existence matters.
bool temLinha(TConexaoBanco* conexao, const QString& sql, const QString& codigo)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

} // namespace

// The branch code has two uses: the numbering of new suppliers and the branch that gets the
// account when none was typed. The connection is kept as a bare pointer, so it must outlive this
// object.
TFornecedorGravacao::TFornecedorGravacao(TConexaoBanco* conexao, TParametrosCadFornecedor parametros,
                                         QString codEmpresa, bool usarLog)
  : FConexao(conexao), FParametros(std::move(parametros)), FCodEmpresa(std::move(codEmpresa)), FUsarLog(usarLog)
{
}

QString TFornecedorGravacao::Incluir(TGravacaoFornecedor& dados)
{
  // Both halves grow in the same loop, so columns and parameters stay paired: "Insert Into Fornece
  // (CODFORNEC, NOME, ...) Values (:CODFORNEC, :NOME, ...)".
  QString insere = QStringLiteral("Insert Into Fornece (CODFORNEC");
  QString valores = QStringLiteral(") Values (:CODFORNEC");
  for (const QString& c : colunasGravadas()) {
    insere += QLatin1String(", ") + c;
    valores += QLatin1String(", :") + c;
  }
  const QString sql = insere + valores + QLatin1Char(')');

  // Opened before the code is generated, because the numbering runs inside the caller's
  // transaction: the branch sequence advances together with the insert or not at all.
  TTransacao transacao(FConexao);
  // A new supplier is active whatever the caller put in the record. This has to come before the
  // insert, which reads the value from there; Alterar writes the field as given.
  dados.fornecedor.SetAtivo(QStringLiteral("S"));
  const QString codigo = TFornecedorBO(FConexao).IncluirComCodigo(
    FParametros, FCodEmpresa, dados.fornecedor.GetCodfornec(), [&](const QString& cod) {
      // This may run several times, once for each code tried, so the query is built afresh and
      // binds the code it receives. The code in the record is still the typed one, or an outdated
      // one, at this moment.
      TConsulta q(FConexao);
      q.setSQL(sql);
      q.ParamByName(QStringLiteral("CODFORNEC")).setAsString(cod);
      vinculaColunas(q, dados);
      q.ExecSQL();
    });
  // The final code is known only now, after an insert succeeded. The steps below receive it as an
  // argument, since their rows refer to the supplier by it.
  dados.fornecedor.SetCodfornec(codigo);
  gravaVinculoCliente(dados, codigo);
  gravaContasFiliais(dados, codigo);
  gravaContatosELinhas(dados, codigo);
  gravaRastros(codigo, QStringLiteral("I"), QStringLiteral("I"));
  transacao.confirmar();
  return codigo;
}

void TFornecedorGravacao::Alterar(const TGravacaoFornecedor& dados)
{
  const QString codigo = dados.fornecedor.GetCodfornec();
  QString sql = QStringLiteral("Update Fornece Set ");
  // The separator goes before each column but the first, giving "NOME = :NOME, NOMEFANTASIA =
  // :NOMEFANTASIA, ..." with no comma left before the Where.
  for (int i = 0; i < colunasGravadas().size(); ++i)
    sql += (i ? QStringLiteral(", ") : QString()) + colunasGravadas()[i] + QStringLiteral(" = :") + colunasGravadas()[i];
  sql += QStringLiteral(" Where CODFORNEC = :OLD_CODFORNEC");

  TTransacao transacao(FConexao);
  TConsulta q(FConexao);
  q.setSQL(sql);
  vinculaColunas(q, dados);
  q.ParamByName(QStringLiteral("OLD_CODFORNEC")).setAsString(codigo);
  q.ExecSQL();
  // An Update that matches no row is not an error for the database, so the count is tested here.
  // Without it the steps below would write contacts and accounts for a supplier that no longer
  // exists.
  if (q.RowsAffected() == 0) throw EErro(kFornecedorExcluido);
  gravaVinculoCliente(dados, codigo);
  gravaContasFiliais(dados, codigo);
  gravaContatosELinhas(dados, codigo);
  gravaRastros(codigo, QStringLiteral("A"), QStringLiteral("A"));
  transacao.confirmar();
}

// The link in both directions: the customer of the customer field points to
// this supplier, and no other supplier points to that customer; a customer
// found with the same CNPJ/CPF that the user did not want linked loses its
// link to this supplier (a link to another supplier is left as it is).
void TFornecedorGravacao::gravaVinculoCliente(const TGravacaoFornecedor& dados, const QString& codigo)
{
  const QString cliente = dados.fornecedor.GetCodcliente().trimmed();
  if (!cliente.isEmpty()) {
    // Other suppliers let go of the customer before it is pointed here. The "<>" spares this
    // supplier's own row, whose CodCliente was already written by the insert or update that ran
    // before.
    executaGravForne(FConexao,
            QStringLiteral("Update Fornece Set CodCliente = '' Where CodCliente = :PCODCLIENTE And CodFornec <> :PCODFORNEC"),
            {{QStringLiteral("PCODCLIENTE"), cliente}, {QStringLiteral("PCODFORNEC"), codigo}});
    executaGravForne(FConexao, QStringLiteral("Update Cliente Set CodFornec = :PCODFORNEC Where CodCliente = :PCODCLIENTE"),
            {{QStringLiteral("PCODCLIENTE"), cliente}, {QStringLiteral("PCODFORNEC"), codigo}});
  }
  const QString outro = dados.clienteDoCgcCpf.trimmed();
  // The test against the customer field matters: if the customer found by CNPJ/CPF is "000010",
  // the user declined the link, but "000010" is also in the customer field, this would undo the
  // link written just above.
  if (!dados.vinculoAceito && !outro.isEmpty() && outro != cliente)
    executaGravForne(FConexao,
            QStringLiteral("Update Cliente Set CodFornec = '' Where CodCliente = :PCODCLIENTE And CodFornec = :PCODFORNEC"),
            {{QStringLiteral("PCODCLIENTE"), outro}, {QStringLiteral("PCODFORNEC"), codigo}});
}

// The accounting account per branch: the branches typed in the list, or the
// logged branch with the supplier's account when none was typed; with
// CONTASPORFILIAL "N" every branch gets the supplier's account.
void TFornecedorGravacao::gravaContasFiliais(const TGravacaoFornecedor& dados, const QString& codigo)
{
  // Without the lists the stored rows must stay as they are; going on would delete them and put
  // back at most a default.
  if (!dados.comListas) return;
  executaGravForne(FConexao, QStringLiteral("DELETE FROM COMPFORNECE\nWHERE (CODFORNEC = :PCODFORNEC)"),
          {{QStringLiteral("PCODFORNEC"), codigo}});
  // The rows are gathered first and inserted by one loop below, whichever rule supplied them. With
  // "001"/"150" and "002"/blank typed, only branch "001" gets a row; with all accounts blank, the
  // logged branch gets the supplier's account.
  QList<QPair<QString, QString>> linhas;
  const QString contaFornecedor = dados.fornecedor.GetCtctbred().trimmed();
  if (dados.contasPorFilial.trimmed() == QLatin1String("N")) {
    TConsulta f(FConexao);
    f.setSQL(QStringLiteral("Select CodEmpresa From Filiais Order By CodEmpresa"));
    f.Open();
    for (f.First(); !f.Eof(); f.Next()) linhas.append({f.Fields(0).AsString().trimmed(), contaFornecedor});
  } else {
    for (const auto& c : dados.contasFiliais)
      if (!c.second.trimmed().isEmpty()) linhas.append({c.first.trimmed(), c.second.trimmed()});
    if (linhas.isEmpty()) linhas.append({FCodEmpresa, contaFornecedor});
  }
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES (:CODEMPRESA, :CODFORNEC, :CONTAREDU)"));
  for (const auto& [empresa, conta] : linhas) {
    // The column takes an integer, so "00150" is stored as 150, while an empty text, "15A" or a
    // number too large for an int fails the conversion and is stored as null.
    bool numero = false;
    const int reduzida = conta.toInt(&numero);
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(empresa);
    q.ParamByName(QStringLiteral("CODFORNEC")).setAsString(codigo);
    // The same query serves every row, so the parameter must be cleared when there is no number;
    // otherwise the account of the previous branch would still be bound.
    if (numero) q.ParamByName(QStringLiteral("CONTAREDU")).setAsInteger(reduzida);
    else q.ParamByName(QStringLiteral("CONTAREDU")).Clear();
    q.ExecSQL();
  }
}

// Replaces the contacts and product lines whole: what is stored is deleted and the lists are
// inserted again, so a row removed by the user disappears and an empty list leaves none.
void TFornecedorGravacao::gravaContatosELinhas(const TGravacaoFornecedor& dados, const QString& codigo)
{
  if (!dados.comListas) return;
  executaGravForne(FConexao, QStringLiteral("Delete From FORNECCONTATOS Where CODFORNEC = :PCODFORNEC"),
          {{QStringLiteral("PCODFORNEC"), codigo}});
  TConsulta c(FConexao);
  c.setSQL(QStringLiteral("Insert Into FORNECCONTATOS (CODFORNEC, CONTATO, DEPARTAMENTO, TELEFONE, EMAIL, FAX) "
                          "Values (:CODFORNEC, :CONTATO, :DEPARTAMENTO, :TELEFONE, :EMAIL, :FAX)"));
  for (const TContatoFornecedor& k : dados.contatos) {
    // Rows without a name are dropped, even if they carry a phone or an e-mail. A name longer than
    // 30 characters is cut below: one of 34 loses its last 4.
    if (k.nome.trimmed().isEmpty()) continue;
    c.ParamByName(QStringLiteral("CODFORNEC")).setAsString(codigo);
    c.ParamByName(QStringLiteral("CONTATO")).setAsString(k.nome.left(30));
    c.ParamByName(QStringLiteral("DEPARTAMENTO")).setAsString(k.departamento);
    c.ParamByName(QStringLiteral("TELEFONE")).setAsString(FSomenteNumeros(k.telefone));
    c.ParamByName(QStringLiteral("EMAIL")).setAsString(k.email);
    c.ParamByName(QStringLiteral("FAX")).setAsString(FSomenteNumeros(k.fax));
    c.ExecSQL();
  }
  executaGravForne(FConexao, QStringLiteral("Delete From LinhasFornec Where CodFornec = :PCODFORNEC"),
          {{QStringLiteral("PCODFORNEC"), codigo}});
  TConsulta l(FConexao);
  l.setSQL(QStringLiteral("Insert Into LinhasFornec (CodFornec, CodLinha) Values (:CODFORNEC, :CODLINHA)"));
  // Codes are inserted in list order and as they come; repeated ones are not filtered here.
  for (int linha : dados.linhas) {
    l.ParamByName(QStringLiteral("CODFORNEC")).setAsString(codigo);
    l.ParamByName(QStringLiteral("CODLINHA")).setAsInteger(linha);
    l.ExecSQL();
  }
}

// Takes two action letters because the two records may differ: a deactivation is "D" in the audit
// but "A" for the integration, where it is an alteration of the row. Each record has its own
// switch, so either may be written without the other.
void TFornecedorGravacao::gravaRastros(const QString& codigo, const QString& acaoLog, const QString& acaoInteg)
{
  if (FUsarLog) PGravaMovLog(QStringLiteral("Fornece"), codigo, acaoLog, QString(), FConexao);
  if (!IntegracaoAtiva) return;
  TConsulta origem(FConexao);
  // Reads the row as it stands in the current transaction. Callers that insert or update must
  // therefore write first, and Excluir must call this before it deletes, or there would be no row
  // to copy.
  origem.setSQL(QStringLiteral("Select * From Fornece Where CodFornec = :PCODFORNEC"));
  origem.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  origem.Open();
  TConsulta insercao(FConexao);
  insercao.setSQL(kSqlInsereMvInteg);
  PGravaMvIntegQuery(QStringLiteral("Fornece"), codigo, acaoInteg, origem, QStringLiteral("Fornece"), insercao);
}

// Excluir repeats this inside its transaction, where an empty list is what lets the deletion go
// on. Codes are trimmed so that padding does not come between the code and the dash.
QStringList TFornecedorGravacao::ClientesVinculados(const QString& codigo)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select First 10 Trim(CodCliente) || '-' || Nome As Nome From Cliente\n"
                          "Where CodFornec = :PCODFORNEC Order By CodCliente"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
  return r;
}

QString TFornecedorGravacao::MensagemClientesVinculados(const QStringList& clientes)
{
  return QStringLiteral("O fornecedor não pode ser excluído porque está vinculado ao(s) cliente(s) abaixo:\r\n\r\n")
         + clientes.join(QStringLiteral("\r\n"))
         + QStringLiteral("\r\n\r\nOBS: Listagem limitada a 10 registros por vez.");
}

// The first hit decides the answer: a supplier with payables and a carrier gives Movimentos, one
// with a carrier and invoices gives Transportadora. Excluir refuses on either, so the difference
// only matters to callers of PossuiMovimento.
TFornecedorGravacao::TMovimento TFornecedorGravacao::movimentoEm(TConexaoBanco* conexao, const QString& codigo)
{
  if (temLinha(conexao, QStringLiteral("Select First 1 1 From MoviPag Where CodFornec = :PCODFORNEC"), codigo))
    return TMovimento::Movimentos;
  // The column is looked up first because a Select on a table or column the database lacks would
  // fail instead of finding nothing; "&&" keeps the second query from running then.
  if (FExisteCampo(conexao, QStringLiteral("TRANSPT"), QStringLiteral("CODEMFORNECE"))
      && temLinha(conexao, QStringLiteral("Select First 1 1 From Transpt Where CodEmFornece = :PCODFORNEC"), codigo))
    return TMovimento::Transportadora;
  for (const QString& tabela : {QStringLiteral("NFENTRC"), QStringLiteral("NFENTRCMAT")}) {
    // A table name cannot be a bound parameter, so it is put into the text; it comes from the
    // fixed list above, while the supplier code is still bound.
    if (FExisteCampo(conexao, tabela, QStringLiteral("CODFORNEC"))
        && temLinha(conexao, QStringLiteral("Select First 1 1 From %1 Where CodFornec = :PCODFORNEC").arg(tabela),
                    codigo))
      return TMovimento::Movimentos;
  }
  return TMovimento::Nenhum;
}

TFornecedorGravacao::TMovimento TFornecedorGravacao::PossuiMovimento(const QString& codigo)
{
  return movimentoEm(FConexao, codigo);
}

bool TFornecedorGravacao::VinculadoB2B(const QString& codigo)
{
  auto parametro = TParametrosBO::NovaInstancia(FConexao)->getParaDiv(QStringLiteral("UTILIZAINTEGRACAOB2B"));
  // A missing parameter counts as integration not in use, the same as 0, and the distributor
  // object is then not asked. Excluir and Desativar do not call this method, so a caller that
  // depends on the answer must ask beforehand.
  if (!parametro || parametro->GetCampoInteger() == 0) return false;
  return TDistribuidorB2BBO::getInstancia()->EhDistribuidorB2B(codigo);
}

void TFornecedorGravacao::Desativar(const QString& codigo)
{
  TTransacao transacao(FConexao);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Update Fornece Set Ativo = 'N' Where CodFornec = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.ExecSQL();
  // The Where tests only the code, so a supplier that is already inactive is still matched and
  // passes; zero rows means that it is gone.
  if (q.RowsAffected() == 0) throw EErro(kFornecedorExcluido);
  gravaRastros(codigo, QStringLiteral("D"), QStringLiteral("A"));
  transacao.confirmar();
}

void TFornecedorGravacao::Excluir(const QString& codigo)
{
  TTransacao transacao(FConexao);
  // The row is locked first, so that what is checked below holds until the commit.
  {
    TConsulta q(FConexao);
    // Setting the code to itself changes no data, but it makes this transaction hold the row, and
    // the count shows whether the supplier still exists.
    q.setSQL(QStringLiteral("Update Fornece Set CodFornec = CodFornec Where CodFornec = :PCODFORNEC"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
    q.ExecSQL();
    if (q.RowsAffected() == 0)
      throw EErro(QStringLiteral("Este fornecedor já foi excluído por outro usuário.\rNenhum registro foi excluído."));
  }
  // Checked again here even if the caller already asked, since a link or a movement may have been
  // added in between. Both refusals leave before anything is deleted and without confirming the
  // transaction.
  const QStringList clientes = ClientesVinculados(codigo);
  if (!clientes.isEmpty()) throw EErro(MensagemClientesVinculados(clientes));
  if (movimentoEm(FConexao, codigo) != TMovimento::Nenhum)
    throw EErro(QStringLiteral("Existem movimentos para este fornecedor.\rNenhum registro foi excluído."));

  gravaRastros(codigo, QStringLiteral("E"), QStringLiteral("E"));
  // The dependent rows go before the supplier, so at no moment do they refer to a code that is no
  // longer in Fornece.
  for (const QString& tabela :
       {QStringLiteral("FornecContatos"), QStringLiteral("LinhasFornec"), QStringLiteral("CompFornece")})
    executaGravForne(FConexao, QStringLiteral("Delete From %1 Where CodFornec = :PCODFORNEC").arg(tabela),
            {{QStringLiteral("PCODFORNEC"), codigo}});
  executaGravForne(FConexao, QStringLiteral("Delete From Fornece Where CodFornec = :PCODFORNEC"),
          {{QStringLiteral("PCODFORNEC"), codigo}});
  transacao.confirmar();
}

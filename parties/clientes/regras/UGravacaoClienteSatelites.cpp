/*
 * Writes the rows kept beside a customer: NF-e address, ledger accounts per branch, contacts,
 * supplier link and credit file. Every statement runs on the connection held by the object and no
 * transaction is opened or ended here, so a caught or thrown failure leaves commit and rollback to
 * the caller. The customer code must already be in the model or passed in, since each step keys
 * its rows by it. The grid's contacts must be stored before the "Email Principal" one, because
 * storing them deletes every contact of the customer. Only the two tolerating wrappers keep a
 * database error as text; elsewhere it reaches the caller.
 */
#include "parties/clientes/regras/UGravacaoCliente.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UTexto.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"

using namespace gravacaocliente;

namespace {

// Put before the cause both when the credit file is compared and when it is updated. The closing
// carriage return keeps the cause apart from this sentence.
const QString kErroFichaCadastral =
  QStringLiteral("Houve um erro ao comparar a ficha cadastral com os dados do cliente.\r");

// Trimmed, every run of blanks made one blank.
QString semEspacosDuplos(const QString& texto)
{
  // One pass is not enough for longer runs: three blanks become two in the first pass and one in
  // the second, hence the loop. Only ordinary spaces are joined; a tab inside the text stays.
  QString r = texto.trimmed();
  while (r.contains(QLatin1String("  "))) r.replace(QLatin1String("  "), QLatin1String(" "));
  return r;
}

} // namespace

// ------------------------------------------------------ rows kept beside it

void TGravacaoCliente::gravaEnderecoNfe(const QString& codigo, const TEnderecoNfeCliente& e)
{
  // One list feeds both the UPDATE and the INSERT below, so each name here must exist as a
  // parameter in both statements.
  const TValores valores = {
    {QStringLiteral("CODCLIENTE"), codigo},
    {QStringLiteral("ENDERECONFE"), semEspacosDuplos(e.endereco)},
    {QStringLiteral("NUMERONFE"), semEspacosDuplos(e.numero)},
    {QStringLiteral("COMPLEMENTONFE"), semEspacosDuplos(e.complemento)},
    {QStringLiteral("BAIRRONFE"), semEspacosDuplos(e.bairro)},
    {QStringLiteral("ESTADONFE"), semEspacosDuplos(e.estado)},
    {QStringLiteral("CODCIDADENFE"), semEspacosDuplos(e.codCidade)},
    {QStringLiteral("CEPNFE"), semEspacosDuplos(e.cep)}};
  TConsulta q(FConexao);
  // The UPDATE is tried first and its row count tells whether the customer already has an address
  // row, which spares a separate look-up.
  q.setSQL(QStringLiteral("Update CompClie Set EnderecoNfe = :ENDERECONFE, NumeroNfe = :NUMERONFE, "
                          "ComplementoNfe = :COMPLEMENTONFE, BairroNfe = :BAIRRONFE, EstadoNfe = :ESTADONFE, "
                          "CodCidadeNfe = :CODCIDADENFE, CepNfe = :CEPNFE Where CodCliente = :CODCLIENTE"));
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setAsString(valor);
  q.ExecSQL();
  // No row touched means the customer has no COMPCLIE row yet, and only then is one inserted.
  if (q.RowsAffected() > 0) return;
  executa(FConexao,
          QStringLiteral("Insert Into CompClie (CodCliente, EnderecoNfe, NumeroNfe, ComplementoNfe, BairroNfe, "
                         "EstadoNfe, CodCidadeNfe, CepNfe) Values (:CODCLIENTE, :ENDERECONFE, :NUMERONFE, "
                         ":COMPLEMENTONFE, :BAIRRONFE, :ESTADONFE, :CODCIDADENFE, :CEPNFE)"),
          valores);
}

// The NF-e address does not hold the customer back: its failure is kept for
// the window to tell, and the save goes on. The engine undoes the failed
// statement alone, so nothing of it stays in the transaction.
void TGravacaoCliente::gravaEnderecoNfeTolerando(const QString& codigo, const TEnderecoNfeCliente& endereco)
{
  try {
    gravaEnderecoNfe(codigo, endereco);
  } catch (const EBancoDados& e) {
    // A lost connection takes the whole transaction with it, so there is no save left to go on
    // with and the error must reach the caller.
    if (e.conexaoPerdida()) throw;
    // Only a failure writes this field; a success leaves it as it was, so it has to be empty
    // before the save begins.
    FFalhaEnderecoNfe = e.mensagem();
  }
}

// Works like the NF-e address wrapper: a database error, a lock conflict included, becomes text
// and the save goes on, while other kinds of exception pass through.
void TGravacaoCliente::gravaEmailPrincipalTolerando(const TCliente& cliente, bool alteracao)
{
  try {
    gravaEmailPrincipal(cliente, alteracao);
  } catch (const EBancoDados& e) {
    if (e.conexaoPerdida()) throw;
    FFalhaEmailPrincipal = e.mensagem();
  }
}

// The branches given an account, or the logged branch with the account typed
// for it when none was.
void TGravacaoCliente::gravaContasFiliais(const QString& codigo, const TDadosGravacaoCliente& dados)
{
  // All accounts go before the new ones are written, so a branch whose account was emptied in the
  // grid ends without a row. With nothing typed at all, the customer is left with none.
  executa(FConexao, QStringLiteral("DELETE FROM COMPCLIENTE\nWHERE (CODCLIENTE = :PCODCLIENTE)"),
          {{QStringLiteral("PCODCLIENTE"), codigo}});
  QList<QPair<QString, QString>> linhas;
  // Cutting to two characters takes the branch code out of the grid's cell: "01 - NAME" gives
  // "01", and a bare "01" stays as it is. The trim comes first, or a leading blank would use up
  // one of the two places.
  for (const auto& [filial, conta] : dados.contasFiliais)
    if (!conta.trimmed().isEmpty()) linhas.append({filial.trimmed().left(2), conta.trimmed()});
  if (linhas.isEmpty() && !dados.contaContabil.trimmed().isEmpty())
    linhas.append({FCodEmpresa.trimmed(), dados.contaContabil.trimmed()});
  TConsulta q(FConexao);
  // The statement is set once and run for each line, so every parameter must be given again in
  // each pass or it could carry the previous branch's value.
  q.setSQL(QStringLiteral("INSERT INTO COMPCLIENTE\n       ( CODEMPRESA,  CODCLIENTE,  CONTAREDU)\n"
                          "VALUES (:CODEMPRESA, :CODCLIENTE, :CONTAREDU)"));
  for (const auto& [filial, conta] : linhas) {
    // The account is stored as a number: "0123" goes in as 123. Text that is not a whole number,
    // such as "1.01", or that exceeds an int leaves CONTAREDU null, and the branch still gets its
    // row.
    bool numero = false;
    const int reduzida = conta.toInt(&numero);
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(filial);
    q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codigo);
    if (numero) q.ParamByName(QStringLiteral("CONTAREDU")).setAsInteger(reduzida);
    else q.ParamByName(QStringLiteral("CONTAREDU")).Clear();
    q.ExecSQL();
  }
}

namespace {

// Shared by the grid's contacts and the "Email Principal" one. The latter replaces the text
// ":PCONTATO" with a fixed name, so that parameter must keep its name and no other may begin with
// it.
const QString kInsereContato = QStringLiteral(
  "Insert Into ClienteContatos (CodCliente, Contato, Departamento, Telefone, Email, Fax, EnviarEmailNFe, "
  "EnviarEmailOrcamento, EnviarEmailPDV, EnviarEmailBoleto, EnviarEmailOS) Values (:PCODCLIENTE, :PCONTATO, :PDEPARTAMENTO, :PTELEFONE, :PEMAIL, :PFAX, :PENVIAREMAILNFE, :PENVIAREMAILORCAMENTO, "
  ":PENVIAREMAILPDV, :PENVIAREMAILBOLETO, :PENVIAREMAILOS)");

QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

// The grid owns the contacts: every row of the customer goes, the named rows
// of the grid come back in its order (numbered by the table's trigger).
void TGravacaoCliente::gravaContatos(const QString& codigo, const TDadosGravacaoCliente& dados)
{
  // Contacts are keyed by the padded code, unlike the other tables written here, which take the
  // code as given. Every contact statement must use this form or it would miss the customer's
  // rows.
  const QString chave = codigoContato(codigo);
  executa(FConexao, QStringLiteral("Delete From ClienteContatos Where CodCliente = :PCODCLIENTE "),
          {{QStringLiteral("PCODCLIENTE"), chave}});
  TConsulta q(FConexao);
  q.setSQL(kInsereContato);
  for (const TContatoCliente& c : dados.contatos) {
    // The old rows are already deleted, so a row skipped here for lack of a name disappears from
    // the table.
    if (c.contato.trimmed().isEmpty()) continue;
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(chave);
    // Only the name is cut, to 50 characters. It is tested trimmed but stored untrimmed, so
    // leading blanks are kept and count towards the 50.
    q.ParamByName(QStringLiteral("PCONTATO")).setAsString(c.contato.left(50));
    q.ParamByName(QStringLiteral("PDEPARTAMENTO")).setAsString(c.departamento);
    q.ParamByName(QStringLiteral("PTELEFONE")).setAsString(FSomenteNumeros(c.telefone));
    q.ParamByName(QStringLiteral("PEMAIL")).setAsString(c.email);
    q.ParamByName(QStringLiteral("PFAX")).setAsString(FSomenteNumeros(c.fax));
    q.ParamByName(QStringLiteral("PENVIAREMAILNFE")).setAsString(dados.contatosComNFe ? sn(c.enviaNFe) : QString());
    q.ParamByName(QStringLiteral("PENVIAREMAILORCAMENTO")).setAsString(sn(c.enviaOrcamento));
    q.ParamByName(QStringLiteral("PENVIAREMAILPDV")).setAsString(sn(c.enviaPDV));
    // The boleto and OS flags are stored as 1 or 0, while the NF-e, budget and PDV flags are "S"
    // or "N"; a new flag must follow the form of its column.
    q.ParamByName(QStringLiteral("PENVIAREMAILBOLETO")).setAsInteger(c.enviaBoleto ? 1 : 0);
    q.ParamByName(QStringLiteral("PENVIAREMAILOS")).setAsInteger(c.enviaOS ? 1 : 0);
    q.ExecSQL();
  }
}

// In an alteration: the first contact of the customer is missing or nameless,
// or the e-mail is not the one the contacts showed.
bool TGravacaoCliente::emailPrincipalPendente(const TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  TConsulta q(FConexao);
  // Reads the contacts as this transaction sees them: after gravaContatos the first row is the
  // first named one of the grid, before it the one stored earlier.
  q.setSQL(QStringLiteral("Select First 1 Contato From ClienteContatos Where CodCliente = :PCODCLIENTE "
                          "Order By CodClienteContatos"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codigoContato(cliente.GetCodcliente()));
  q.Open();
  // The emptiness test must stay first, since there is no field to read without a row. The e-mails
  // are compared exactly, case included, and only the customer's side is trimmed here.
  return q.IsEmpty() || q.Fields(0).AsString().trimmed().isEmpty()
         || cliente.GetEmail().trimmed() != dados.emailContatoAtual;
}

// The contact "Email Principal" with every sending on; an alteration rewrites
// the contacts named like it, when there are any.
void TGravacaoCliente::gravaEmailPrincipal(const TCliente& cliente, bool alteracao)
{
  const QString chave = codigoContato(cliente.GetCodcliente());
  // Leaving out the first letters lets one pattern find "Email Principal", "E-mail Principal" and
  // "EMAIL PRINCIPAL 2" alike. The look-up and the UPDATE share this condition, so they agree on
  // which rows are meant.
  const QString condicao = QStringLiteral("Where CodCliente = :PCODCLIENTE And Upper(Contato) Like '%MAIL PRINCIPAL%'");
  // An inclusion does not run the look-up at all and goes straight to the INSERT.
  const bool reescreve =
    alteracao && temLinha(FConexao, QStringLiteral("Select First 1 1 From ClienteContatos ") + condicao,
                          {{QStringLiteral("PCODCLIENTE"), chave}});
  TConsulta q(FConexao);
  if (reescreve) {
    // Every matching contact gets the same name, e-mail and flags. Department, telephone and fax
    // are not in the list, so what was typed there survives.
    q.setSQL(QStringLiteral("Update ClienteContatos Set Contato = :PCONTATO, Email = :PEMAIL, "
                            "EnviarEmailNFe = :PENVIAREMAILNFE, EnviarEmailOrcamento = :PENVIAREMAILORCAMENTO, "
                            "EnviarEmailPDV = :PENVIAREMAILPDV, EnviarEmailBoleto = :PENVIAREMAILBOLETO, "
                            "EnviarEmailOS = :PENVIAREMAILOS ")
             + condicao);
  } else {
    // The contact's name is written in the statement: it is told apart from
    // the grid's contacts.
    q.setSQL(QString(kInsereContato).replace(QStringLiteral(":PCONTATO"), QStringLiteral("'Email Principal'")));
    // These three parameters exist only in the INSERT, which is why they are bound inside this
    // branch.
    q.ParamByName(QStringLiteral("PDEPARTAMENTO")).setAsString(QString());
    q.ParamByName(QStringLiteral("PTELEFONE")).setAsString(QString());
    q.ParamByName(QStringLiteral("PFAX")).setAsString(QString());
  }
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(chave);
  // Only the UPDATE still has :PCONTATO; in the INSERT the fixed name has taken its place.
  if (reescreve) q.ParamByName(QStringLiteral("PCONTATO")).setAsString(QStringLiteral("Email Principal"));
  q.ParamByName(QStringLiteral("PEMAIL")).setAsString(cliente.GetEmail().trimmed());
  for (const char* flag : {"PENVIAREMAILNFE", "PENVIAREMAILORCAMENTO", "PENVIAREMAILPDV"})
    q.ParamByName(QString::fromLatin1(flag)).setAsString(QStringLiteral("S"));
  q.ParamByName(QStringLiteral("PENVIAREMAILBOLETO")).setAsInteger(1);
  q.ParamByName(QStringLiteral("PENVIAREMAILOS")).setAsInteger(1);
  q.ExecSQL();
}

// The supplier link in both directions: the customer row names the supplier
// of its CODFORNEC (written with the row), the chosen supplier names the
// customer and no other does. Without a link agreed, the supplier with the
// customer's CPF/CNPJ is no longer linked, unless it was found linked.
void TGravacaoCliente::gravaVinculoFornecedor(const TCliente& cliente, const TDadosGravacaoCliente& dados)
{
  const QString codigo = cliente.GetCodcliente();
  const QString fornecedor = cliente.GetCodfornec().trimmed();
  // Serves to link and to unlink: with a customer code it sets the supplier's customer, replacing
  // the one it had, and with an empty code it clears it.
  const QString amarra = QStringLiteral("update fornece set codcliente = :codcliente where codfornec = :codfornec ");
  if (dados.vinculaFornecedorDigitado) {
    executa(FConexao,
            QStringLiteral("Update Fornece Set CodCliente = '' Where CodCliente = :PCODCLIENTE And CodFornec <> :PCODFORNEC"),
            {{QStringLiteral("PCODCLIENTE"), codigo}, {QStringLiteral("PCODFORNEC"), fornecedor}});
    // An empty supplier field skips this step, as there is no supplier to name the customer; the
    // links of the others were dealt with just above.
    if (!fornecedor.isEmpty())
      executa(FConexao, amarra, {{QStringLiteral("codcliente"), codigo}, {QStringLiteral("codfornec"), fornecedor}});
    // Stores the trimmed code, so the customer row and the supplier's link hold the same text even
    // when the field was typed with blanks around it.
    executa(FConexao,
            QStringLiteral("UPDATE CLIENTE SET CLIENTE.CODFORNEC = :CODFORNEC WHERE CODCLIENTE = :CODCLIENTE"),
            {{QStringLiteral("CODFORNEC"), fornecedor}, {QStringLiteral("CODCLIENTE"), codigo}});
  }
  if (dados.amarrarFornecedor) {
    if (!fornecedor.isEmpty())
      executa(FConexao, amarra, {{QStringLiteral("codcliente"), codigo}, {QStringLiteral("codfornec"), fornecedor}});
    // Returning here keeps the link just agreed from being cleared by the CPF/CNPJ step below.
    return;
  }
  if (dados.fornecedorJaAmarrado) return;
  const QString cgc = cgcCpfGravado(cliente.GetCgccpf());
  // Without this stop, a customer with no CPF/CNPJ would be matched with a supplier that has an
  // empty one, and that supplier would lose its link.
  if (cgc.isEmpty()) return;
  TConsulta q(FConexao);
  // The search uses the bare digits, so 123.456.789-09 is looked up as 12345678909. When several
  // suppliers share the number, only the one with the lowest code is taken.
  q.setSQL(QStringLiteral("select first 1 codfornec from fornece where fornece.cgccpf = :cgccpf order by codfornec"));
  q.ParamByName(QStringLiteral("cgccpf")).setAsString(cgc);
  q.Open();
  if (q.IsEmpty()) return;
  executa(FConexao, amarra, {{QStringLiteral("codcliente"), QString()}, {QStringLiteral("codfornec"), q.Fields(0).AsString()}});
}

// --------------------------------------------------------- the credit file

namespace {

// A phone as the credit file compares and keeps it: trimmed, without "(",
// ")" and "-".
QString foneFicha(const QString& fone)
{
  // Blanks inside the number stay: "(11) 5555-1234" becomes "11 55551234". The comparison passes
  // both sides through here, so punctuation alone never counts as a difference.
  QString t = fone.trimmed();
  t.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('-'));
  return t;
}

// The twelve columns the credit file shares with the customer, each with
// the customer's value as the file keeps it.
TValores colunasFicha(const TCliente& c)
{
  // The order matters to the comparison, which selects the columns in this order and reads them
  // back by position. The birth date is text only for comparing; the update binds the real date.
  // The mobile number is its prefix and number joined, with any dash kept.
  return {{QStringLiteral("NOMECLI"), c.GetNome().trimmed()},
          {QStringLiteral("DATANASCIMENTOCLI"), c.GetDt_nascimento().isValid()
                                                  ? c.GetDt_nascimento().toString(QStringLiteral("dd/MM/yyyy"))
                                                  : QString()},
          {QStringLiteral("CGCCPFCLI"), cgcCpfGravado(c.GetCgccpf())},
          {QStringLiteral("ENDERECORESCLI"), c.GetEndereco().trimmed()},
          {QStringLiteral("NUMERORESCLI"), c.GetNumero().trimmed()},
          {QStringLiteral("BAIRRORESCLI"), c.GetBairro().trimmed()},
          {QStringLiteral("UFRESCLI"), c.GetEstado().trimmed()},
          {QStringLiteral("CODCIDADERESCLI"), c.GetCodcidade().trimmed()},
          {QStringLiteral("CEPRESCLI"), c.GetCep().trimmed()},
          {QStringLiteral("TELEFONECLI"), foneFicha(c.GetFone())},
          {QStringLiteral("CELULARCLI"), (c.GetPrefixcelular() + c.GetCelular()).trimmed()},
          {QStringLiteral("EMAILCLI"), c.GetEmail().trimmed()}};
}

// The table is checked first because not every database has it, and a query naming a missing table
// would fail. The && keeps that query from running.
bool temFichaCadastral(TConexaoBanco* conexao, const QString& codigo)
{
  return FExisteTabela(conexao, QStringLiteral("FICHACADASTRAL"))
         && temLinha(conexao, QStringLiteral("Select First 1 1 From FichaCadastral Where CodCliente = :PCODCLIENTE"),
                     {{QStringLiteral("PCODCLIENTE"), codigo}});
}

} // namespace

bool TGravacaoCliente::FichaCadastralDifere(const TCliente& cliente)
{
  try {
    // A customer without a credit file has nothing to bring up to date, so the answer is that
    // nothing differs.
    if (!temFichaCadastral(FConexao, cliente.GetCodcliente())) return false;
    const auto colunas = colunasFicha(cliente);
    QStringList nomes;
    for (const auto& c : colunas) nomes << c.first;
    TConsulta q(FConexao);
    // The column list is built from the same list that is walked below, so field i always belongs
    // to entry i.
    q.setSQL(QStringLiteral("Select First 1 %1 From FichaCadastral Where CodCliente = :PCODCLIENTE")
               .arg(nomes.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente.GetCodcliente());
    q.Open();
    for (int i = 0; i < colunas.size(); ++i) {
      TCampo& campo = q.Fields(i);
      // Stored texts are only trimmed, apart from the date and the telephone. A null date counts
      // as empty and so equals a customer without a birth date; 5 March 1980 is compared as
      // "05/03/1980".
      QString gravado = campo.AsString().trimmed();
      if (colunas[i].first == QLatin1String("DATANASCIMENTOCLI"))
        gravado = campo.IsNull() ? QString() : campo.AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
      else if (colunas[i].first == QLatin1String("TELEFONECLI"))
        gravado = foneFicha(gravado);
      if (gravado != colunas[i].second) return true;
    }
    return false;
  } catch (const EErro& e) {
    throw EErro(kErroFichaCadastral + e.mensagem());
  }
}

// Unlike the NF-e address, a failure here is not kept aside: it goes on to the caller.
void TGravacaoCliente::atualizaFichaCadastral(const TCliente& cliente)
{
  try {
    if (!temFichaCadastral(FConexao, cliente.GetCodcliente())) return;
    // Each column name doubles as its parameter name, as in "NOMECLI = :NOMECLI". The birth date
    // is left out here and in the binding loop alike; the two must skip the same column, or a
    // value would have no parameter to go to.
    QStringList atribuicoes;
    for (const auto& [coluna, valor] : colunasFicha(cliente))
      if (coluna != QLatin1String("DATANASCIMENTOCLI")) atribuicoes << coluna + QStringLiteral(" = :") + coluna;
    // Without a valid birth date the column stays out of the UPDATE, so the date already in the
    // credit file is kept and not emptied.
    const bool comNascimento = cliente.GetDt_nascimento().isValid();
    if (comNascimento) atribuicoes << QStringLiteral("DATANASCIMENTOCLI = :DATANASCIMENTOCLI");
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("Update FichaCadastral Set %1 Where CodCliente = :PCODCLIENTE")
               .arg(atribuicoes.join(QStringLiteral(", "))));
    for (const auto& [coluna, valor] : colunasFicha(cliente))
      if (coluna != QLatin1String("DATANASCIMENTOCLI")) q.ParamByName(coluna).setAsString(valor);
    // Bound as a date and not as the dd/MM/yyyy text, so the stored value does not depend on how
    // the database reads date texts.
    if (comNascimento) q.ParamByName(QStringLiteral("DATANASCIMENTOCLI")).setAsDateTime(cliente.GetDt_nascimento());
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente.GetCodcliente());
    q.ExecSQL();
  } catch (const EErro& e) {
    // What is caught goes on as a plain EErro, so aposOutraEstacao, which looks for EBancoDados,
    // would not run this step again after a lock conflict.
    throw EErro(kErroFichaCadastral + e.mensagem());
  }
}


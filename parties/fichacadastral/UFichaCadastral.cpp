/*
 * Reads and saves credit files, the rows of FICHACADASTRAL, and creates or updates the matching
 * customer in CLIENTE. A file travels as a map from upper-case column name to value: linhas fills
 * it through valorLido and vinculaFicha binds it back, both choosing the type from the same column
 * sets. TFichaCadastralDao queries, while TGravacaoFichaCadastral writes: Incluir, Alterar and
 * Excluir each open a transaction, do their steps and confirm it last. The list in
 * FColunasGravadas drives both the insert and the update of a file, so the two statements cover
 * the same columns.
 */
#include "parties/fichacadastral/UFichaCadastral.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UDocumentos.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"
#include <QSet>

using namespace gravacaocliente;

namespace fichacadastral {

// Same order as FEstadosCivisCliente and FEstadosCivisDevedor, so one index serves all three: V is
// 2 here, "(V) VIÚVO" and "Viúvo" there. Reorder them together.
const QString kLetrasEstadoCivil = QStringLiteral("SCVDO");

const QStringList& FTiposDocumentoCliente()
{
  // The letter must stay the second character of each item, where FLetraItem takes it. What
  // follows it is free, so "(I ) ..." still gives I.
  static const QStringList itens = {QStringLiteral("(H) CARTEIRA DE HABILITAÇÃO"),
                                    QStringLiteral("(I ) CARTEIRA DE IDENTIDADE"),
                                    QStringLiteral("(C) CARTEIRA PROFISSIONAL"),
                                    QStringLiteral("(P) PASSAPORTE"),
                                    QStringLiteral("(R) REGISTRO CONSELHO CLASSE"),
                                    QStringLiteral("(E) REGISTRO DE ESTRANGEIRO")};
  return itens;
}

const QStringList& FEstadosCivisCliente()
{
  static const QStringList itens = {QStringLiteral("(S) SOLTEIRO"), QStringLiteral("(C) CASADO"),
                                    QStringLiteral("(V) VIÚVO"), QStringLiteral("(D) DISQUITADO"),
                                    QStringLiteral("(O) OUTROS")};
  return itens;
}

const QStringList& FTiposDocumentoDevedor()
{
  // These items carry no letter in parentheses and stand in another order than the customer's
  // list, so neither FIndiceLetra nor an index from that list applies to them.
  static const QStringList itens = {QStringLiteral("Cart. de identidade"), QStringLiteral("Reg.de estrangeiro"),
                                    QStringLiteral("Passaporte"),          QStringLiteral("Cart. profissional"),
                                    QStringLiteral("Cart.de habilitação"), QStringLiteral("Regi.conselho classe")};
  return itens;
}

const QStringList& FEstadosCivisDevedor()
{
  static const QStringList itens = {QStringLiteral("Solteiro"), QStringLiteral("Casado"), QStringLiteral("Viúvo"),
                                    QStringLiteral("Desquitado"), QStringLiteral("Outros")};
  return itens;
}

QString FLetraItem(const QString& item) { return item.mid(1, 1); }

// Position of the item whose letter is the given one, ignoring case and outer spaces: " v " gives
// 2 in the customer's marital states. Blank, unknown or longer text gives -1, which callers must
// test before indexing.
int FIndiceLetra(const QStringList& itens, const QString& letra)
{
  if (letra.trimmed().isEmpty()) return -1;
  for (int i = 0; i < itens.size(); ++i)
    if (FLetraItem(itens[i]).compare(letra.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {
QString avisoLetras(const QString& titulo, const QStringList& linhas, int largura)
{
  QStringList r = {titulo, QString(), QStringLiteral("Válidos:")};
  // Every line but the last is padded to the common width, then all are joined by a carriage
  // return. leftJustified does not cut, so a line longer than the width stays whole and merely
  // loses the alignment.
  for (int i = 0; i < linhas.size(); ++i)
    r << (i + 1 < linhas.size() ? linhas[i].leftJustified(largura, QLatin1Char(' ')) : linhas[i]);
  return r.join(QLatin1Char('\r'));
}
} // namespace

QString FAvisoTipoDocumento()
{
  return avisoLetras(QStringLiteral("Tipo de documento inválido !"),
                     {QStringLiteral("[ H ] CARTEIRA DE HABILITAÇÃO"), QStringLiteral("[ I ] CARTEIRA DE IDENTIDADE"),
                      QStringLiteral("[ C ] CARTEIRA PROFISSIONAL"), QStringLiteral("[ P ] PASSAPORTE"),
                      QStringLiteral("[ R ] REGISTRO CONSELHO CLASSE"), QStringLiteral("[ E ] REGISTRO DE ESTRANGEIRO")},
                     35);
}

QString FAvisoEstadoCivil()
{
  return avisoLetras(QStringLiteral("Tipo de Estado civil inválido !"),
                     {QStringLiteral("[ S ] SOLTEIRO"), QStringLiteral("[ C ] CASADO"), QStringLiteral("[ V ] VIÚVO"),
                      QStringLiteral("[ D ] DISQUITADO"), QStringLiteral("[ O ] OUTROS")},
                     33);
}

// Turns day/month/year into eight digits without bars: "5/3/2020" gives "05" + "03" + "2020" =
// "05032020". Fewer than three parts give an empty text. The year is the last four characters, so
// it has to come with four digits; whether the date exists is not checked.
QString FretornaData(const QString& data)
{
  const QStringList partes = data.trimmed().split(QLatin1Char('/'));
  if (partes.size() < 3) return {};
  return partes[0].rightJustified(2, QLatin1Char('0')) + partes[1].rightJustified(2, QLatin1Char('0'))
         + data.trimmed().right(4);
}

// Joins area code and number in the form that gravaCliente later splits. Only the last two
// characters of the prefix are kept, which drops leading zeros: "011" becomes "11". A prefix
// outside two to four characters gives an empty text, even when there is a number.
QString FCelularDoCliente(const QString& prefixo, const QString& celular)
{
  const QString p = prefixo.trimmed();
  if (p.size() < 2 || p.size() > 4) return {};
  return p.mid(p.size() - 2, 2) + celular.trimmed();
}

bool FColunaData(const QString& coluna)
{
  // Names are compared exactly, so callers pass them in upper case. A column in none of the three
  // sets is handled as text, DATAADMISSAOCLI included.
  static const QSet<QString> datas = {"DATANASCIMENTOCLI", "DTEXPDOCCLI", "DATANASCIMENTOCON",
                                      "DTEXPRGCON",        "DATANASCIMENTODEV", "DTEXPDOCDEV"};
  return datas.contains(coluna);
}

bool FColunaInteira(const QString& coluna)
{
  // CODFICHA is here for reading; it is not among the saved columns, and the writes bind it
  // themselves.
  static const QSet<QString> inteiras = {"CODFICHA", "ANORESCLI", "MESRESCLI", "ANORESDEV", "MESRESDEV"};
  return inteiras.contains(coluna);
}

bool FColunaValor(const QString& coluna)
{
  static const QSet<QString> valores = {"RENDACLI", "OUTRASRENDASCLI", "RENDACON"};
  return valores.contains(coluna);
}

// Each name serves as column and as parameter in the insert and the update. CODCLIENTE and
// CODFICHA are left out because they are the key: insereFicha adds them and Alterar uses them in
// its Where. A new column that is not text must also enter the matching type set.
const QStringList& FColunasGravadas()
{
  // Each piece but the last ends in a space. Without it two names would fuse where the pieces
  // meet, and a space after the last would add an empty column name to the SQL.
  static const QStringList colunas = QStringLiteral(
    "NOMECLI CGCCPFCLI DATANASCIMENTOCLI RGCLI DOCUMENTOCLI ORGAOEMISSORCLI UFCLI DTEXPDOCCLI ESTADOCIVILCLI "
    "NOMEMAECLI NOMEPAICLI NATURALIDADE ENDERECORESCLI NUMERORESCLI BAIRRORESCLI UFRESCLI CODCIDADERESCLI CEPRESCLI "
    "ANORESCLI MESRESCLI TIPORESIDENCIARESCLI TELEFONECLI TIPOTELCLI CELULARCLI EMAILCLI NOMEEMP TIPOSERVICOCLI "
    "CNPJEMP ENDERECOEMP BAIRROEMP TELEFONEEMP RAMALEMP UFEMP CODCIDADEEMP CEPEMP DATAADMISSAOCLI CARGOFUNCAOCLI "
    "RENDACLI OUTRASRENDASCLI NOMEREF1 TELEFONEREF1 NOMEREF2 TELEFONEREF2 NUMBANCOCLI NOMEBANCOCLI CODAGENCIACLI "
    "CONTACLI TIPOCONTACLI TEMPOCONTACLI TELAGENCIACLI REFCOMERCIAL1 REFCOMERCIAL2 REFCOMERCIAL3 NOMECON CPFCON "
    "DATANASCIMENTOCON RGCON ORGAOEMISSORCON DTEXPRGCON UFCON NOMEEMPCON TIPOSERVICOCON CNPJEMPCON TELEFONECON "
    "RAMALCON CARGOFUNCAOCON RENDACON NOMEDEV NOMEMAEDEV CPFDEV DATANASCIMENTODEV DOCUMENTODEV TIPODOCUMENTODEV "
    "ORGAOEMISSORDEV DTEXPDOCDEV UFDEV ESTADOCIVILDEV ENDERECORESDEV BAIRRORESDEV CEPRESDEV UFRESDEV CODCIDADEDEV "
    "TIPORESIDENCIARESDEV ANORESDEV MESRESDEV CELULARDEV TELEFONERESDEV TIPOTELRESDEV NOBENEFICIO BANCOBENEFICIO "
    "NOCARTAO NUMBANCODEV NOMEBANCODEV CODAGENCIADEV CONTADEV TIPOCONTADEV TEMPOCONTADEV TELAGENCIADEV OBSERVACAO")
                                         .split(QLatin1Char(' '));
  return colunas;
}

} // namespace fichacadastral

using namespace fichacadastral;

namespace {

// A value of the file bound with its column's type; an empty text is NULL.
void vinculaFicha(TParametro& p, const QString& coluna, const QVariant& valor)
{
  // A column absent from the map also counts as empty, as does text made only of spaces. A zero
  // does not: its text is "0", so it is stored as 0 and not as NULL.
  const bool vazio = !valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty();
  if (FColunaData(coluna)) {
    p.setAsDateTime(vazio ? QDateTime() : QDateTime(valor.toDate(), QTime(0, 0)));
  } else if (FColunaInteira(coluna)) {
    // The value is set first and cleared afterwards; in the reverse order the 0 that toInt gives
    // for an empty value would take the place of NULL.
    p.setAsInteger(valor.toInt());
    if (vazio) p.Clear();
  } else if (FColunaValor(coluna)) {
    p.setAsFloat(valor.toDouble());
    if (vazio) p.Clear();
  } else if (coluna == QLatin1String("OBSERVACAO")) {
    p.setAsMemo(valor.toString());
    if (vazio) p.Clear();
  } else {
    p.setAsString(valor.toString());
    if (vazio) p.Clear();
  }
}

// Counterpart of vinculaFicha: NULL comes out as an invalid QVariant, which binds as NULL again,
// so a file read and saved unchanged keeps its empty columns. Dates lose their time part and text
// its outer spaces.
QVariant valorLido(TCampo& campo, const QString& coluna)
{
  if (campo.IsNull()) return {};
  if (FColunaData(coluna)) return campo.AsDateTime().date();
  if (FColunaInteira(coluna)) return campo.AsInteger();
  if (FColunaValor(coluna)) return campo.AsFloat();
  return campo.AsString().trimmed();
}

// Gives an empty text for a NULL or absent column alike, so callers cannot tell the two apart.
QString textoFicha(const TFichaCadastral& f, const char* coluna)
{
  return f.value(QString::fromLatin1(coluna)).toString().trimmed();
}

} // namespace

// ------------------------------------------------------------------ reads

QList<TFichaCadastral> TFichaCadastralDao::linhas(const QString& condicao, const QList<QPair<QString, QString>>& valores)
{
  TConsulta q(FConexao);
  // The condition enters the SQL as it stands, so it holds only fixed text with parameter names,
  // and the values come through the list. An empty condition reads the whole table.
  q.setSQL(QStringLiteral("SELECT * FROM FICHACADASTRAL ") + condicao);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setAsString(valor);
  q.Open();
  QList<TFichaCadastral> r;
  for (; !q.Eof(); q.Next()) {
    TFichaCadastral f;
    for (int i = 0; i < q.FieldCount(); ++i) {
      // Upper case here is what lets the type sets and the lookups by column name find their
      // entries, whatever case the driver reports.
      const QString coluna = q.Fields(i).FieldName().toUpper();
      f.insert(coluna, valorLido(q.Fields(i), coluna));
    }
    r << f;
  }
  return r;
}

// The CPF/CNPJ wins when both are given. If it finds nothing the result is empty; the code is not
// tried as a second choice.
QList<TFichaCadastral> TFichaCadastralDao::FPorCpfCnpjOuCodigo(const QString& cpfCnpj, const QString& codCliente)
{
  if (!cpfCnpj.trimmed().isEmpty())
    return linhas(QStringLiteral("WHERE (CGCCPFCLI = :PCGCCPF)"), {{QStringLiteral("PCGCCPF"), cpfCnpj.trimmed()}});
  return FPorCodigo(codCliente);
}

QList<TFichaCadastral> TFichaCadastralDao::FPorCodigo(const QString& codCliente)
{
  // No customer code is longer than the column.
  if (codCliente.trimmed().size() > 8) return {};
  // May return several files, since a file is identified by customer code and file number
  // together.
  return linhas(QStringLiteral("WHERE CODCLIENTE = :PCODCLIENTE"), {{QStringLiteral("PCODCLIENTE"), codCliente.trimmed()}});
}

QList<TFichaCadastral> TFichaCadastralDao::FPesquisa(const QString& inicioNome)
{
  // STARTING WITH takes the text literally, so a % typed by the user is no wildcard. The text is
  // not trimmed: a single space is searched for and does not list everything.
  if (inicioNome.isEmpty()) return linhas({}, {});
  return linhas(QStringLiteral("WHERE NOMECLI STARTING WITH :PNOME"), {{QStringLiteral("PNOME"), inicioNome}});
}

// Looks only at files of other customers, so several files of one customer may share its CPF/CNPJ.
bool TFichaCadastralDao::FCpfCnpjEmOutraFicha(const QString& cpfCnpj, const QString& codCliente)
{
  return temLinha(FConexao,
                  QStringLiteral("Select First 1 Cgccpfcli From Fichacadastral Where Cgccpfcli = :PCGCCPFCLI "
                                 "And CodCliente <> :PCODCLIENTE"),
                  {{QStringLiteral("PCGCCPFCLI"), cpfCnpj}, {QStringLiteral("PCODCLIENTE"), codCliente.trimmed()}});
}

// The reverse scope of FCpfCnpjEmOutraFicha: it looks within one customer's files and skips the
// file being edited. The same debtor under another customer is not reported.
bool TFichaCadastralDao::FCpfDevedorEmOutraFicha(const QString& cpfDevedor, const QString& codCliente, int codFicha)
{
  return temLinha(FConexao,
                  QStringLiteral("Select First 1 CpfDev From FichaCadastral Where CpfDev = :CPFDEV "
                                 "And CodCliente = :PCODCLIENTE And CodFicha <> :PCODFICHA"),
                  {{QStringLiteral("CPFDEV"), cpfDevedor},
                   {QStringLiteral("PCODCLIENTE"), codCliente.trimmed()},
                   {QStringLiteral("PCODFICHA"), QString::number(codFicha)}});
}

bool TFichaCadastralDao::FExisteCliente(const QString& codCliente, const QString& cpfCnpj)
{
  // With neither value the query would keep only its "is not null" condition and find any customer
  // at all, so the answer is given here.
  if (codCliente.trimmed().isEmpty() && cpfCnpj.trimmed().isEmpty()) return false;
  if (codCliente.trimmed().size() > 8) return false;
  // The condition on CodCliente holds for every coded customer and lets each following one start
  // with And. When both code and CPF/CNPJ are given, the same row must match both.
  QString sql = QStringLiteral("Select First 1 Cliente.CodCliente From Cliente Where Cliente.CodCliente is not null");
  TValores valores;
  if (!codCliente.trimmed().isEmpty()) {
    sql += QStringLiteral(" And Cliente.CodCliente = :PCODCLIENTE");
    valores.append({QStringLiteral("PCODCLIENTE"), codCliente.trimmed()});
  }
  if (!cpfCnpj.trimmed().isEmpty()) {
    sql += QStringLiteral(" And Cliente.CgcCpf = :PCGCCPF");
    valores.append({QStringLiteral("PCGCCPF"), cpfCnpj.trimmed()});
  }
  return temLinha(FConexao, sql, valores);
}

QVariantMap TFichaCadastralDao::FClienteImportacao(const QString& cpfCnpj)
{
  TConsulta q(FConexao);
  // The left join keeps a customer that has no credit file; its three document dates are then
  // NULL. Only the first row is used, even if the customer has several files.
  q.setSQL(QStringLiteral("SELECT CLIENTE.*, FICHACADASTRAL.DTEXPDOCCLI, FICHACADASTRAL.DTEXPRGCON, "
                          "FICHACADASTRAL.DTEXPDOCDEV FROM CLIENTE LEFT JOIN FICHACADASTRAL ON "
                          "(FICHACADASTRAL.CODCLIENTE = CLIENTE.CODCLIENTE) WHERE CLIENTE.CGCCPF = :PCGCCPF"));
  q.ParamByName(QStringLiteral("PCGCCPF")).setAsString(cpfCnpj.trimmed());
  q.Open();
  QVariantMap r;
  if (q.IsEmpty()) return r;
  for (int i = 0; i < q.FieldCount(); ++i) {
    const QString coluna = q.Fields(i).FieldName().toUpper();
    // An empty column is still entered, with an invalid value, so an empty map means that no
    // customer was found. Dates are recognised by the prefix DT, as in DT_NASCIMENTO and
    // DTEXPDOCCLI, because FColunaData knows only the names of the credit file.
    if (q.Fields(i).IsNull()) r.insert(coluna, QVariant());
    else if (coluna.startsWith(QLatin1String("DT"))) r.insert(coluna, q.Fields(i).AsDateTime().date());
    else r.insert(coluna, q.Fields(i).AsString().trimmed());
  }
  return r;
}

QList<QPair<QString, QString>> TFichaCadastralDao::FCidades(const QString& estado)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES WHERE ESTADO = :ESTADO ORDER BY CIDADE"));
  q.ParamByName(QStringLiteral("ESTADO")).setAsString(estado.trimmed());
  q.Open();
  QList<QPair<QString, QString>> r;
  // Each pair is code first, name second, following the order of the Select.
  for (; !q.Eof(); q.Next()) r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
  return r;
}

QStringList TFichaCadastralDao::FEstados()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT ESTADO FROM ESTADOS"));
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// ------------------------------------------------------------------ writes

TGravacaoFichaCadastral::TGravacaoFichaCadastral(TConexaoBanco* conexao, TParametrosGravacaoCliente parametros,
                                                 QString codEmpresa)
  : FConexao(conexao), FParametros(std::move(parametros)), FCodEmpresa(std::move(codEmpresa))
{
  // The credit file has no typed customer codes: anything but "S" numbers under "00".
  if (FParametros.CodClienteEmp != QLatin1String("S")) FParametros.CodClienteEmp.clear();
  // The parameters were taken by value, so both changes stay in this object and reach
  // TGravacaoCliente when clienteDaFicha asks for a code.
  FParametros.UsarLog = false;
}

// The customer that has the file's CPF/CNPJ, or a new one with the file's data.
QString TGravacaoFichaCadastral::clienteDaFicha(const TFichaCadastral& ficha, bool* novo)
{
  // A file without CPF/CNPJ cannot be matched, so it gets a new customer each time. Runs inside
  // the transaction opened by Incluir.
  const QString cgc = textoFicha(ficha, "CGCCPFCLI");
  *novo = false;
  if (!cgc.isEmpty()) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("Select First 1 CodCliente From Cliente Where CGCCPF = :PCGCCPF"));
    q.ParamByName(QStringLiteral("PCGCCPF")).setAsString(cgc);
    q.Open();
    // The customer found is returned as it is; including a file does not change its row.
    if (!q.IsEmpty()) return q.Fields(0).AsString().trimmed();
  }
  *novo = true;
  TGravacaoCliente numeracao(FConexao, FParametros, FCodEmpresa);
  // A code another workstation inserts meanwhile makes the next one be taken.
  for (int tentativa = 1;; ++tentativa) {
    // Asked again on each attempt, since the former code has just been refused as duplicate.
    const QString codigo = numeracao.FGeraCodigoCliente(QString());
    try {
      gravaCliente(ficha, codigo, true, true);
      return codigo;
    } catch (const EBancoDados& e) {
      // Only a duplicate key is worth another code. Any other database error, or a duplicate on
      // attempt number kTentativas, goes up to Incluir before it confirms, so no file is saved for
      // a customer that was not inserted.
      if (!chaveDuplicada(e) || tentativa >= kTentativas) throw;
    }
  }
}

// The customer row from the file: a new one whole, an existing one only
// while its CPF/CNPJ is still the file's former one (else its person kind).
void TGravacaoFichaCadastral::gravaCliente(const TFichaCadastral& ficha, const QString& codCliente, bool inclusao,
                                           bool dadosCompletos)
{
  const QString cgc = textoFicha(ficha, "CGCCPFCLI");
  // Columns and values are gathered as pairs first, and the SQL text and the parameters are both
  // made from this list, so they cannot differ.
  QList<std::pair<QString, QVariant>> valores;
  auto mais = [&valores](std::initializer_list<std::pair<QString, QVariant>> l) {
    for (const auto& v : l) valores.append(v);
  };
  // Eleven characters mean a natural person, and anything else, an empty text included, a legal
  // one. The number must therefore come without punctuation: "123.456.789-01" has 14 characters
  // and would give J.
  mais({{QStringLiteral("PESSOA_FJ"), cgc.size() == 11 ? QStringLiteral("F") : QStringLiteral("J")}});
  if (dadosCompletos) {
    // "11987654321" fills PREFIXCELULAR with "11" and CELULAR with "987654321". Nine characters
    // fit neither case, so both columns stay out of the statement and an update keeps what the
    // customer had.
    const QString celular = textoFicha(ficha, "CELULARCLI");
    mais({{QStringLiteral("NOME"), textoFicha(ficha, "NOMECLI")},
                {QStringLiteral("DT_NASCIMENTO"), ficha.value(QStringLiteral("DATANASCIMENTOCLI"))},
                {QStringLiteral("CGCCPF"), cgc},
                {QStringLiteral("ENDERECO"), textoFicha(ficha, "ENDERECORESCLI")},
                {QStringLiteral("NUMERO"), textoFicha(ficha, "NUMERORESCLI")},
                {QStringLiteral("BAIRRO"), textoFicha(ficha, "BAIRRORESCLI")},
                {QStringLiteral("CODCIDADE"), textoFicha(ficha, "CODCIDADERESCLI")},
                {QStringLiteral("ESTADO"), textoFicha(ficha, "UFRESCLI")},
                {QStringLiteral("CEP"), textoFicha(ficha, "CEPRESCLI")},
                {QStringLiteral("FONE"), FFormataTelefone(textoFicha(ficha, "TELEFONECLI"))},
                {QStringLiteral("EMAIL"), textoFicha(ficha, "EMAILCLI")}});
    // A cellular of 8 characters is the number; of 10 or more, area code and
    // number; any other length changes neither.
    if (celular.size() == 8) mais({{QStringLiteral("CELULAR"), celular}});
    else if (celular.size() >= 10)
      mais({{QStringLiteral("PREFIXCELULAR"), celular.left(2)}, {QStringLiteral("CELULAR"), celular.mid(2)}});
    // A new customer starts with the home address as its COB and ENT addresses too. An update
    // leaves those columns alone, so addresses changed there later are not overwritten.
    if (inclusao)
      for (const char* sufixo : {"COB", "ENT"})
        mais({{QStringLiteral("ENDERECO") + QLatin1String(sufixo), textoFicha(ficha, "ENDERECORESCLI")},
                    {QStringLiteral("BAIRRO") + QLatin1String(sufixo), textoFicha(ficha, "BAIRRORESCLI")},
                    {QStringLiteral("CODCIDADE") + QLatin1String(sufixo), textoFicha(ficha, "CODCIDADERESCLI")},
                    {QStringLiteral("ESTADO") + QLatin1String(sufixo), textoFicha(ficha, "UFRESCLI")},
              {QStringLiteral("CEP") + QLatin1String(sufixo), textoFicha(ficha, "CEPRESCLI")}});
  }
  QStringList colunas;
  for (const auto& v : valores) colunas << v.first;
  TConsulta q(FConexao);
  if (inclusao) {
    // The colon before %2 serves the first name and the separator brings the others: PESSOA_FJ and
    // NOME give ":PESSOA_FJ, :NOME". The list is never empty, as PESSOA_FJ is always in it.
    q.setSQL(QStringLiteral("Insert Into Cliente (CODCLIENTE, %1) Values (:CODCLIENTE, :%2)")
               .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :"))));
  } else {
    QStringList atribuicoes;
    for (const QString& c : colunas) atribuicoes << c + QStringLiteral(" = :") + c;
    q.setSQL(QStringLiteral("Update Cliente Set %1 Where CodCliente = :CODCLIENTE").arg(atribuicoes.join(QStringLiteral(", "))));
  }
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
  for (const auto& [coluna, valor] : valores) {
    TParametro& p = q.ParamByName(coluna);
    // The only date in the list; a missing or invalid one is passed as a null QDateTime.
    if (coluna == QLatin1String("DT_NASCIMENTO")) {
      p.setAsDateTime(valor.toDate().isValid() ? QDateTime(valor.toDate(), QTime(0, 0)) : QDateTime());
    } else {
      p.setAsString(valor.toString());
      // Empty text becomes NULL, so in a full update a field emptied in the file is emptied in the
      // customer as well.
      if (valor.toString().isEmpty()) p.Clear();
    }
  }
  q.ExecSQL();
}

int TGravacaoFichaCadastral::insereFicha(const TFichaCadastral& ficha, const QString& codCliente)
{
  const QStringList& colunas = FColunasGravadas();
  // The number is read inside this transaction; a number another
  // workstation is saving makes this insert wait for it and, once it
  // committed, take the next.
  return aposOutraEstacao(
    [&] {
      // The query stays inside the lambda so that a repeated run reads the highest number afresh
      // and does not reuse the one that collided.
      TConsulta m(FConexao);
      m.setSQL(QStringLiteral("SELECT MAX(CODFICHA) AS MAXCOD FROM FICHACADASTRAL"));
      m.Open();
      // MAX yields one row even on an empty table, with NULL in it, and numbering then starts at
      // 1; a highest number of 41 gives 42. The sequence runs over all customers, and deleting the
      // highest file frees its number for the next one.
      const int numero = m.Fields(0).IsNull() ? 1 : m.Fields(0).AsInteger() + 1;
      TConsulta q(FConexao);
      q.setSQL(QStringLiteral("Insert Into FichaCadastral (CODCLIENTE, CODFICHA, %1) Values (:CODCLIENTE, :CODFICHA, :%2)")
                 .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :"))));
      q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
      q.ParamByName(QStringLiteral("CODFICHA")).setAsInteger(numero);
      // Columns the map lacks are bound too, as NULL, because the statement names every saved
      // column.
      for (const QString& c : colunas) vinculaFicha(q.ParamByName(c), c, ficha.value(c));
      q.ExecSQL();
      return numero;
    },
    true);
}

TGravacaoFichaCadastral::TInclusao TGravacaoFichaCadastral::Incluir(TFichaCadastral& ficha)
{
  TTransacao transacao(FConexao);
  TInclusao r;
  // The customer comes first because the file's row carries its code. Both inserts share one
  // transaction, so a failure in the second does not leave a confirmed customer without its file.
  r.codCliente = clienteDaFicha(ficha, &r.clienteNovo);
  r.codFicha = insereFicha(ficha, r.codCliente);
  transacao.confirmar();
  // The caller's map gets its key only after the confirmation; if anything throws before, it stays
  // as it was. Alterar needs both entries later.
  ficha.insert(QStringLiteral("CODCLIENTE"), r.codCliente);
  ficha.insert(QStringLiteral("CODFICHA"), r.codFicha);
  return r;
}

// Saves the file and then the customer in one transaction. The map must hold CODCLIENTE and
// CODFICHA and be complete, since a saved column missing from it is written as NULL. Returns false
// when the customer no longer exists; the file is saved all the same.
bool TGravacaoFichaCadastral::Alterar(const TFichaCadastral& ficha, const QString& cpfCnpjAnterior)
{
  const QString codCliente = textoFicha(ficha, "CODCLIENTE");
  TTransacao transacao(FConexao);
  const QStringList& colunas = FColunasGravadas();
  QStringList atribuicoes;
  for (const QString& c : colunas) atribuicoes << c + QStringLiteral(" = :") + c;
  TConsulta q(FConexao);
  // The key parameters begin with P, which keeps them apart from the parameters named after
  // columns.
  q.setSQL(QStringLiteral("Update FichaCadastral Set %1 Where CodCliente = :PCODCLIENTE And CodFicha = :PCODFICHA")
             .arg(atribuicoes.join(QStringLiteral(", "))));
  for (const QString& c : colunas) vinculaFicha(q.ParamByName(c), c, ficha.value(c));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.ParamByName(QStringLiteral("PCODFICHA")).setAsInteger(ficha.value(QStringLiteral("CODFICHA")).toInt());
  q.ExecSQL();
  // No row matched the key, so the file is gone. Throwing here, ahead of the customer's update and
  // of confirmar, keeps a deleted file from changing the customer.
  if (q.RowsAffected() == 0) throw EErro(QStringLiteral("A ficha cadastral foi excluída por outro usuário."));

  TConsulta c(FConexao);
  c.setSQL(QStringLiteral("Select CGCCPF From Cliente Where CodCliente = :CODCLIENTE"));
  c.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
  c.Open();
  const bool existe = !c.IsEmpty();
  // The comparison uses the file's former number because this edit may have changed it while the
  // customer still has the old one. If they agree, the customer takes all the data, the new number
  // included. If the customer was given another number meanwhile, only PESSOA_FJ is written.
  if (existe) gravaCliente(ficha, codCliente, false, c.Fields(0).AsString().trimmed() == cpfCnpjAnterior.trimmed());
  transacao.confirmar();
  return existe;
}

// Removes the file alone; the customer stays, even one that Incluir created for it. A file that is
// already gone raises no error here, unlike in Alterar.
void TGravacaoFichaCadastral::Excluir(const QString& codCliente, int codFicha)
{
  TTransacao transacao(FConexao);
  executa(FConexao, QStringLiteral("Delete From FichaCadastral Where CodCliente = :PCODCLIENTE And CodFicha = :PCODFICHA"),
          {{QStringLiteral("PCODCLIENTE"), codCliente.trimmed()}, {QStringLiteral("PCODFICHA"), QString::number(codFicha)}});
  transacao.confirmar();
}

/*
 * Holds the carrier register's rules as free functions that return their verdict and show nothing.
 * The text checks (XML characters, e-mail) and the next-code calculation work only on their
 * arguments, while the in-use check queries the database through the caller's connection. An empty
 * string from the two message functions means there is no objection, so callers must test for
 * emptiness. Codes are padded to the same width when created and when searched for, which keeps
 * the two comparable.
 */
#include "parties/transportadoras/UTransportadoraRegras.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UTexto.h"

namespace transportadora {

namespace {

bool proibidoXmlTransp(QChar c)
{
  return c == u'\t' || c == QChar(11) || c == u'"' || c == u'\'' || c == u'<' || c == u'>';
}

const QString kMsgClienteUsa =
  QStringLiteral("A transportadora não pode ser excluída porque existem clientes utilizando a mesma.");
const QString kMsgMovimentacao =
  QStringLiteral("Existem movimentações feitas com essa transportadora. Ela não poderá ser excluída.");

// The table is tested first, so the column is looked up only in a table that exists. FMotivoEmUso
// relies on this to skip whatever a given database lacks, instead of failing on the SELECT.
bool temColunaTransp(TConexaoBanco* conexao, const QString& tabela)
{
  return FExisteTabela(conexao, tabela) && FExisteCampo(conexao, tabela, QStringLiteral("CODTRANSPT"));
}

} // namespace

QString FMensagemCaracteresXml(const QString& texto, const QString& rotulo)
{
  // Collects each refused character once, in order of first appearance: the text A<B>C< lists "<"
  // and ">", and so gets the plural message.
  QString encontrados;
  QStringList lista;
  for (const QChar c : texto) {
    if (!proibidoXmlTransp(c) || encontrados.contains(c)) continue;
    encontrados.append(c);
    lista << QLatin1Char('"') + QString(c) + QLatin1Char('"');
  }
  if (lista.isEmpty()) return {};
  const QString inicio = QStringLiteral("No campo \"") + rotulo + QLatin1Char('"');
  if (lista.size() == 1)
    return inicio + QStringLiteral(" o caractere ") + lista.first() +
           QStringLiteral(" é considerado inválido para a geração de arquivos\r"
                          "XML, como a NF-e e a integração OFF-Line, por isso deve ser removido. ");
  return inicio + QStringLiteral(" os caracteres ") + lista.join(QStringLiteral(", ")) +
         QStringLiteral(" são considerados inválidos para a geração de arquivos \r"
                        "XML, como a NF-e e a integração OFF-Line, por isso devem ser removidos.");
}

bool FEmailValido(const QString& email)
{
  if (email.isEmpty()) return true;
  static const QString proibidos = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/|[]{}ºª° \"'");
  static const QString acentuadas =
    QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ");
  const int arroba = int(email.indexOf(u'@'));
  const int ponto = int(email.indexOf(u'.'));
  const int ultimo = int(email.size()) - 1;
  if (arroba < 0 || ponto < 0) return false;
  // Ruling out an "@" in the last position also keeps the read at arroba + 1 below inside the
  // text.
  if (arroba == 0 || arroba == ultimo || ponto == 0 || ponto == ultimo) return false;
  if (email.at(arroba + 1) == u'.') return false;
  for (const QChar c : email)
    if (proibidos.contains(c) || acentuadas.contains(c)) return false;
  if (email.contains(QStringLiteral(".."))) return false;
  // The position tests above saw only the first dot, so a final dot after an earlier one, as in
  // "a.b@c.", is caught here.
  if (email.count(u'@') > 1 || email.endsWith(u'.')) return false;
  const QChar primeiro = email.at(0);
  return primeiro != u'.' && primeiro != u'_' && primeiro != u'-';
}

const QStringList& FEstadosInscricao()
{
  static const QStringList estados = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MT", "MS", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  return estados;
}

QString FProximoCodigo(const QString& ultimo)
{
  // The stored code is read as a number and padded again: "0041" becomes 42 and returns as "0042".
  // Blank text counts as an empty table.
  const QString t = ultimo.trimmed();
  if (t.isEmpty()) return FZeroEsquerda(QStringLiteral("1"), kLarguraCodigo);
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  if (!ok) throw EConversao(QStringLiteral("'") + t + QStringLiteral("' não é um código de transportadora válido."));
  if (n >= 9999)
    throw EErro(QStringLiteral("O código da transportadora chegou a 9999: não há código livre para uma nova "
                               "transportadora."));
  return FZeroEsquerda(QString::number(n + 1), kLarguraCodigo);
}

const QStringList& FTabelasMovimento()
{
  static const QStringList tabelas = {"PEDIDOC", "NFENTRC", "NFSAIDC", "ORCCABE", "NFENTRCMAT", "OCCABEC", "PROPOSTA"};
  return tabelas;
}

QString FMotivoEmUso(TConexaoBanco* conexao, const QString& codigo)
{
  // The code is padded before the searches, so "7" is looked up as "0007", the form FProximoCodigo
  // generates.
  const QString cod = FZeroEsquerda(codigo.trimmed(), kLarguraCodigo);
  if (temColunaTransp(conexao, QStringLiteral("CLIENTE"))) {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODCLIENTE FROM CLIENTE WHERE CODTRANSPT = :PCODTRANSPT"));
    q.ParamByName(QStringLiteral("PCODTRANSPT")).setAsString(cod);
    q.Open();
    if (!q.IsEmpty()) return kMsgClienteUsa;
  }
  try {
    // Stops at the first table that has a row for the carrier. The table name is inserted into the
    // SQL text because a query parameter can stand only for a value; the names come from the fixed
    // list, and the code itself stays a parameter.
    for (const QString& tabela : FTabelasMovimento()) {
      if (!temColunaTransp(conexao, tabela)) continue;
      TConsulta q(conexao);
      q.setSQL(QStringLiteral("Select Count(%1.Codtranspt) Contador From %1 Where %1.Codtranspt = :PCODTRANSPT")
                 .arg(tabela));
      q.ParamByName(QStringLiteral("PCODTRANSPT")).setAsString(cod);
      q.Open();
      // COUNT without grouping returns one row even when nothing matches, so the value is tested
      // here rather than IsEmpty.
      if (q.FieldByName(QStringLiteral("CONTADOR")).AsInteger() > 0) return kMsgMovimentacao;
    }
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um problema ao verificar se existe alguma movimentação com a transportadora \"") +
                cod + QStringLiteral("\".\r") + e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
  }
  return {};
}

} // namespace transportadora

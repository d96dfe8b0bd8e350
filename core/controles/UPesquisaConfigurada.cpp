/*
 * Turns the field list stored for a search into grid columns, decimal masks and a SELECT
 * statement. Each entry point reads the configuration row through abreConfiguracao, using the
 * caller's query, and splits CAMPOS into names. Those names then go to montaColunas, which
 * rebuilds the grid, and in PMontaPesquisaConfigurada also into the SQL, after a check against the
 * real columns. The configuration is read before grid or result are changed, so a failed read
 * leaves both as they were.
 */
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/USqlPesquisa.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/mensagens/UMessageUtil.h"
#include <QSet>

// montaColunas also reads this global, even when PMontaPesquisaConfigurada receives its table as a
// parameter, so it must be set before that call too for the product columns to appear.
QString VTabelaPesquisa;

namespace {
// Reuses the caller's query: whatever it held is closed and replaced, and it stays open on the
// configuration row for the caller to read. Errors are not caught here; the callers do that, each
// in its own way.
void abreConfiguracao(TConsulta* configuracao, const QString& tabela)
{
  configuracao->Close();
  configuracao->SQL().Clear();
  configuracao->SQL().Add(QStringLiteral("Select * From ConfPesquisa"));
  configuracao->SQL().Add(QStringLiteral("Where Tabela = :Tabela"));
  configuracao->ParamByName(QStringLiteral("Tabela")).setAsString(tabela.toUpper());
  configuracao->Open();
}

QString camposDaConfiguracao(TConsulta* configuracao)
{
  // A search without a configuration row gives an empty list, the same as a row with no fields.
  return configuracao->IsEmpty() ? QString() : configuracao->FieldByName(QStringLiteral("CAMPOS")).AsString();
}

// The stored names as fields are named: without edge blanks, no empty ones.
QStringList nomesDosCampos(const QString& campos)
{
  // "NOME ##CODCLIENTE" splits into "NOME ", "" and "CODCLIENTE", and leaves here as NOME and
  // CODCLIENTE.
  QStringList r;
  for (const QString& c : FCamposPesquisa(campos))
    if (!c.trimmed().isEmpty()) r << c.trimmed();
  return r;
}

// The column names of a table or view of the database, in capitals.
QSet<QString> colunasDaTabela(TConexaoBanco* conexao, const QString& tabela)
{
  const QString nome = tabela.trimmed().toUpper();
  return FColunasPesquisa(conexao, {nome}).value(nome);
}

// Adds one column per field, in the configured order. For the product search the table below may
// also replace a heading (titulo) or add a companion column right after the field (extra):
// PRINCIPALFORNEC is headed CODFORNEC and followed by FORNECEDOR.
void montaColunas(TGradeDados* grade, const QStringList& campos, bool localizacaoExtra)
{
  struct TExtra {
    const char* campo;
    const char* titulo;
    const char* extra;
  };
  static const TExtra produto[] = {
    {"CODPROD", "PROD", nullptr},        {"ATIVO", "AT", nullptr},
    {"PRODBLOQUEADO", "BL", nullptr},    {"CODGRUPO", nullptr, "GRUPO"},
    {"CODSUBGRUPO", nullptr, "SUB_GRUPO"}, {"CODLOCAL", nullptr, "LOCALIZACAO"},
    {"LOCALIZACAO", nullptr, "LOCALIZACAO"}, {"CODFABRIC", nullptr, "FABRICANTE"},
    {"PRINCIPALFORNEC", "CODFORNEC", "FORNECEDOR"}, {"LUCRO", "LUCRO %", nullptr},
    {"LUCRO2", "LUCRO2 %", nullptr},     {"LUCRO3", "LUCRO3 %", nullptr},
    {"LUCRO4", "LUCRO4 %", nullptr},     {"CODCLASFIS", nullptr, "DESCCLASFISCAL"},
  };
  const bool ehProduto = VTabelaPesquisa.toUpper() == QLatin1String("COMBOPRODUTO");
  grade->limpaColunas();
  for (const QString& campo : campos) {
    const int c = grade->adicionaColuna(campo);
    if (!ehProduto) continue;
    for (const TExtra& e : produto) {
      if (campo != QLatin1String(e.campo)) continue;
      // Only the companion column is skipped; the field's own column has already been added above.
      if (campo == QLatin1String("LOCALIZACAO") && !localizacaoExtra) break;
      if (e.titulo) {
        // The column is changed in a local copy, so it takes effect only through setColuna.
        TColunaGrade col = grade->coluna(c);
        col.titulo = QString::fromUtf8(e.titulo);
        grade->setColuna(c, col);
      }
      if (campo == QLatin1String("CODCLASFIS")) {
        // The code gives way to the fiscal classification it stands for.
        TColunaGrade col = grade->coluna(c);
        col.visivel = false;
        grade->setColuna(c, col);
        grade->adicionaColuna(QString::fromUtf8(e.extra), QStringLiteral("DESC. CLAS. FISCAL"));
        // Leaving here keeps the general step below from adding DESCCLASFISCAL a second time.
        break;
      }
      if (e.extra) grade->adicionaColuna(QString::fromUtf8(e.extra));
      break;
    }
  }
}
} // namespace

QStringList FCamposPesquisa(const QString& campos)
{
  QString texto = campos.toUpper();
  // The closing "#" keeps the last name from being lost: "codigo#nome" becomes "CODIGO#NOME#" and
  // yields CODIGO and NOME.
  if (!texto.trimmed().isEmpty() && !texto.endsWith('#')) texto += '#';
  // Each name is the text before the next "#", as it is; what follows that
  // "#" is trimmed before the next name is taken.
  QStringList r;
  while (!texto.isEmpty()) {
    const int p = int(texto.indexOf('#'));
    // Reached only by a text of blanks alone, which gets no closing "#" and yields no names.
    if (p < 0) break;
    r << texto.left(p);
    texto = texto.mid(p + 1).trimmed();
  }
  return r;
}

void PAplicaDecimaisTabela(TConsulta* configuracao, TDadosMemoria* resultado)
{
  int decimais = 0;
  try {
    abreConfiguracao(configuracao, VTabelaPesquisa);
    // A missing row leaves the masks alone, whereas a row with 0 decimals goes on and sets an
    // empty mask.
    if (configuracao->IsEmpty()) return;
    decimais = configuracao->FieldByName(QStringLiteral("DECIMAIS")).AsInteger();
  } catch (const EErro&) {
    return;
  }
  PAplicaDecimais(decimais, resultado);
}

void PAplicaDecimais(int decimais, TDadosMemoria* resultado)
{
  // 2 decimals give "##0.00"; zero or a negative number gives an empty mask, which replaces the
  // one each float field had.
  const QString mascara = decimais > 0 ? QStringLiteral("##0.") + QString(decimais, '0') : QString();
  for (const auto& campo : resultado->campos())
    if (campo.tipo == TTipoCampo::ftFloat) resultado->setMascara(campo.nome, mascara);
}

void PConfiguraColunasPesquisa(TConsulta* configuracao, TDadosMemoria* resultado, TGradeDados* grade)
{
  QStringList campos;
  try {
    abreConfiguracao(configuracao, VTabelaPesquisa);
    campos = nomesDosCampos(camposDaConfiguracao(configuracao));
  } catch (const EErro&) {
    return;
  }
  // A null result keeps the grid on its present data; the same data set is not assigned again.
  if (resultado && grade->dados() != resultado) grade->setDados(resultado);
  montaColunas(grade, campos, true);
}

// Works in three steps: read the configured names, keep those that exist as columns, then write
// the SQL and the grid columns. An error in the first two alerts the user and returns before the
// result query is closed.
void PMontaPesquisaConfigurada(TConsulta* configuracao, TConsulta* resultado, const QString& tabela,
                               TGradeDados* grade)
{
  QStringList campos;
  try {
    abreConfiguracao(configuracao, tabela);
    campos = nomesDosCampos(camposDaConfiguracao(configuracao));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a abertura da configuração de pesquisa:\r") +
                          e.mensagem() + "\r" + QStringLiteral("Entre em contato com o suporte!"));
    return;
  }
  // The stored names go into the statement as they are, so only names that are
  // columns of the table (CIDADE of the customer search: of CIDADES) get there.
  const QString t = tabela.trimmed().toUpper();
  try {
    const QSet<QString> colunas = colunasDaTabela(configuracao->conexao(), t);
    const QSet<QString> colunasCidades = t == QLatin1String("CLIENTE")
                                           ? colunasDaTabela(configuracao->conexao(), QStringLiteral("CIDADES"))
                                           : QSet<QString>();
    QStringList aceitos, recusados;
    for (const QString& c : campos) {
      // CIDADE is looked up in CIDADES because the customer search takes it from the joined table.
      const bool daCidade = t == QLatin1String("CLIENTE") && c == QLatin1String("CIDADE");
      ((daCidade ? colunasCidades : colunas).contains(c) ? aceitos : recusados) << c;
    }
    if (!recusados.isEmpty())
      TMessageUtil::FAlerta(QStringLiteral("A configuração de pesquisa de ") + t +
                            QStringLiteral(" tem campo(s) que não existe(m) na tabela e que foram desconsiderado(s):\r") +
                            recusados.join(QStringLiteral("\r")));
    campos = aceitos;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a abertura da configuração de pesquisa:\r") +
                          e.mensagem() + "\r" + QStringLiteral("Entre em contato com o suporte!"));
    return;
  }
  resultado->Close();
  QString sql;
  // Also the outcome when every configured name was refused: all columns are selected, and the
  // grid gets no configured ones.
  if (campos.isEmpty()) {
    sql = QStringLiteral("select * from ") + tabela;
  } else {
    const bool cliente = t == QLatin1String("CLIENTE");
    QStringList itens;
    // Customer fields carry their table name because both joined tables have a CODCIDADE, which
    // would be ambiguous alone. NOME and CIDADE become CLIENTE.NOME and CIDADES.CIDADE.
    for (const QString& c : campos)
      itens << (cliente ? (c == QLatin1String("CIDADE") ? QStringLiteral("CIDADES.") : QStringLiteral("CLIENTE.")) + c
                        : c);
    sql = QStringLiteral("select\r") + itens.join(QStringLiteral(",\r"));
    // The customer code is added to the statement but not to campos, so the result has it while
    // the grid gets no column for it.
    if (cliente && !campos.contains(QStringLiteral("CODCLIENTE"))) sql += QStringLiteral(",\r") + "CODCLIENTE";
    sql += QStringLiteral("\rfrom ") + tabela + "\r";
    // A left join keeps customers whose city code has no match in CIDADES.
    if (cliente && campos.contains(QStringLiteral("CIDADE")))
      sql += QStringLiteral("\rleft join CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE\r");
  }
  resultado->SQL().Clear();
  resultado->SQL().Add(sql);
  montaColunas(grade, campos, false);
}

// Positions are searched in a capitalised copy but cut from the original, which keeps its case.
// "Clientes: field 'Fax' not found" gives table Clientes and field Fax. Without a colon the whole
// text stands as the table; without " NOT " the field runs to the end.
QString FMsgCampoInexistente(const QString& erro)
{
  const QString maiusculo = erro.toUpper();
  const QString tabela = erro.left(erro.indexOf(':') < 0 ? erro.size() : erro.indexOf(':'));
  QString campo;
  const int inicio = int(maiusculo.indexOf(QLatin1String(" FIELD ")));
  if (inicio >= 0) {
    const int de = inicio + 7;
    const int ate = int(maiusculo.indexOf(QLatin1String(" NOT "), de));
    campo = erro.mid(de, ate < 0 ? -1 : ate - de);
  }
  QString r = QStringLiteral("Atenção a Tabela ") + tabela + QStringLiteral(" está sem o seguinte campo -> ") + campo;
  return r.remove('\'');
}

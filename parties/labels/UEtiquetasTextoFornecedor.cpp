/*
 * Prints supplier labels as plain text in character columns, from the elements stored in TABETQ.
 * FImprime reads the model once with FLeModelo, has FLinhasEtiqueta build the lines of each
 * supplier, and FLinhasImpressao sets the labels side by side for the print engine. Values come
 * from the supplier's own row or, through etx_Leitor, from a look-up in one of the data sets
 * registered in etx_conjuntos. A name outside that registry or the catalogue raises EErro, which
 * is not caught here and reaches FImprime's caller.
 */
#include "parties/labels/UEtiquetasTextoFornecedor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QHash>
#include <QSet>

namespace {

// The data sets of the supplier register a label element may name, as key
// source (TABELACHAVE) or as looked-up table (TABELA): the table, the rows the
// data set holds while a supplier is shown (a condition over the supplier's
// columns, each ":F_<column>"), and its current row: the row whose column
// follows the supplier's (a look-up positioned on the supplier's value), or
// else its first row in its order.
struct etx_Conjunto {
  // A part that does not apply is an empty string, never null: atual and linha test the first
  // character of these texts.
  const char* nome;
  const char* tabela;
  const char* escopo;
  const char* colunaAtual;
  const char* colunaFornecedor;
  const char* ordem;
};
// Names are compared in upper case, so entries must be upper case. Two names may share one table,
// as CIDADE and CIDADES do. Where an entry has both a scope and a position the row must meet both:
// a city is found only within the supplier's state.
constexpr etx_Conjunto etx_conjuntos[] = {
  {"FORNECE", "FORNECE", "CODFORNEC = :F_CODFORNEC", "", "", ""},
  {"TIPOFOR", "TIPOFOR", "", "CODTIPO", "CODTIPO", "DESCTIPO"},
  {"ESTADOS", "ESTADOS", "", "ESTADO", "ESTADO", "ESTADO"},
  {"CIDADE", "CIDADES", "ESTADO = :F_ESTADO", "CODCIDADE", "CODCIDADE", "CIDADE"},
  {"CIDADES", "CIDADES", "ESTADO = :F_ESTADO", "CODCIDADE", "CODCIDADE", "CIDADE"},
  {"CONTACT", "CONTACT", "(CONTAANAL LIKE '2%' OR CONTAANAL LIKE '3%') AND ANALSINT = 'A'", "CONTAREDU", "CTCTBRED",
   "DESCRICAO, CONTAANAL"},
  {"CLIENTE", "CLIENTE", "CODCLIENTE = :F_CODCLIENTE", "", "", ""},
  {"COMPFORNECE", "COMPFORNECE", "CODFORNEC = :F_CODFORNEC", "", "", "CODEMPRESA"},
  {"FILIAIS", "FILIAIS", "", "", "", "CODEMPRESA"},
  {"PARACAD", "PARACAD", "", "", "", ""},
  {"PARAFAT", "PARAFAT", "", "", "", ""},
  {"PARACTB", "PARACTB", "", "", "", ""},
};

const etx_Conjunto& etx_conjunto(const QString& nome)
{
  // The reference returned points into the constant table, so it stays valid for the whole run.
  const QString t = nome.trimmed().toUpper();
  for (const etx_Conjunto& c : etx_conjuntos)
    if (t == QLatin1String(c.nome)) return c;
  throw EErro(QStringLiteral("Etiqueta: '%1' não é uma consulta do cadastro de fornecedores.").arg(nome.trimmed()));
}

// Text of a supplier column by its type. Numbers keep up to 15 significant digits and take a
// decimal comma, so 1234.5 becomes "1234,5". Null, and any type not listed here, gives an empty
// text.
QString etx_texto(const TCampo& c)
{
  if (c.IsNull()) return {};
  switch (c.DataType()) {
  case TTipoCampo::ftFloat: return QString::number(c.AsFloat(), 'g', 15).replace(u'.', u',');
  case TTipoCampo::ftString:
  case TTipoCampo::ftMemo: return c.AsString();
  default: return {};
  }
}

// Looks up values of the registered look-ups once per print.
class etx_Leitor {
public:
  // Reads the supplier's row once and keeps it open, since the plain elements, the look-up
  // positions and the scope parameters all take values from it. One reader therefore serves one
  // supplier.
  etx_Leitor(TConexaoBanco* cn, const QString& codFornec) : m_cn(cn), m_fornecedor(cn)
  {
    m_fornecedor.setSQL(QStringLiteral("SELECT * FROM FORNECE WHERE CODFORNEC = :PCODFORNEC"));
    m_fornecedor.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
    m_fornecedor.Open();
  }
  bool vazio() const { return m_fornecedor.IsEmpty(); }

  TCampo& campoFornecedor(const QString& nome)
  {
    // FindField also works for a supplier that was not found, so a wrong column name is reported
    // in that case too.
    TCampo* c = m_fornecedor.FindField(nome.trimmed());
    if (!c) throw EErro(QStringLiteral("FORNECE: Campo '%1' não encontrado.").arg(nome.trimmed()));
    return *c;
  }

  // TABELACHAVE at its current row gives CAMPOCHAVE; TABELA positioned on
  // the row whose CAMPOCHAVE equals it gives CAMPO.
  QString texto(const TElementoEtiquetaTexto& e)
  {
    // With TABELACHAVE FORNECE, CAMPOCHAVE CODTIPO, TABELA TIPOFOR and CAMPO DESCTIPO, the first
    // query reads the supplier's CODTIPO and the second reads DESCTIPO from the TIPOFOR row with
    // that code.
    const etx_Conjunto& fonte = etx_conjunto(e.TabelaChave);
    const etx_Conjunto& tabela = etx_conjunto(e.Tabela);
    const QString chave = e.CampoChave.trimmed().toUpper();
    const QString campo = e.Campo.trimmed().toUpper();
    // The key column must exist in both tables, as it is read from one and searched in the other.
    // The checks come before the test for a missing supplier, so a wrong element is refused either
    // way, and before the names enter any SQL text.
    exigeColuna(fonte, chave, e.CampoChave);
    exigeColuna(tabela, chave, e.CampoChave);
    exigeColuna(tabela, campo, e.Campo);
    if (vazio()) return {};
    const QVariant valorChave = linha(fonte, chave, atual(fonte));
    // A blank key points to no row, so the second query is spared.
    if (valorChave.isNull() || valorChave.toString().trimmed().isEmpty()) return {};
    QString v;
    // The text is wanted here, not the value returned; v stays empty when no row matches.
    linha(tabela, campo, {chave, valorChave}, &v);
    // A size below 1 means no cut.
    if (e.Tamanho >= 1) v = v.left(e.Tamanho);
    return v;
  }

private:
  struct TPosicao {
    QString coluna;
    QVariant valor;
  };
  // The current row of a data set: its look-up column on the supplier's value.
  TPosicao atual(const etx_Conjunto& c)
  {
    // An empty position makes linha take the first row in the data set's own order.
    if (!*c.colunaAtual) return {};
    return {QLatin1String(c.colunaAtual), m_fornecedor.FieldByName(QLatin1String(c.colunaFornecedor)).Value()};
  }
  // One column of the first row of the data set (at the position given, if
  // any), and its text; null and empty when it has none.
  QVariant linha(const etx_Conjunto& c, const QString& coluna, const TPosicao& posicao, QString* texto = nullptr)
  {
    QStringList condicoes;
    if (*c.escopo) condicoes << QStringLiteral("(%1)").arg(QLatin1String(c.escopo));
    if (!posicao.coluna.isEmpty()) condicoes << posicao.coluna + QStringLiteral(" = :PPOSICAO");
    // Table and column names come from the registry and the catalogue; values are bound.
    QString sql = QStringLiteral("SELECT FIRST 1 %1 FROM %2").arg(coluna, QLatin1String(c.tabela));
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    if (*c.ordem) sql += QStringLiteral(" ORDER BY ") + QLatin1String(c.ordem);
    TConsulta q(m_cn);
    q.setSQL(sql);
    // Scope parameters are named after the supplier column they need: F_ESTADO loses its first two
    // characters and takes ESTADO. PPOSICAO lacks the prefix and is bound separately below.
    for (int i = 0; i < q.Params().Count(); ++i) {
      TParametro& p = q.Params().Items(i);
      if (p.Name().startsWith(QLatin1String("F_")))
        p.setValue(m_fornecedor.FieldByName(p.Name().mid(2)).Value());
    }
    if (!posicao.coluna.isEmpty()) q.ParamByName(QStringLiteral("PPOSICAO")).setValue(posicao.valor);
    q.Open();
    if (q.IsEmpty()) return {};
    if (texto) *texto = q.Fields(0).AsString();
    return q.Fields(0).Value();
  }
  void exigeColuna(const etx_Conjunto& c, const QString& coluna, const QString& digitada)
  {
    if (!colunas(QLatin1String(c.tabela)).contains(coluna))
      throw EErro(QStringLiteral("%1: Campo '%2' não encontrado.").arg(QLatin1String(c.nome), digitada.trimmed()));
  }

  // Column names of a table, read from the Firebird catalogue at first use and kept for this
  // reader. The reference points into the hash, and a later insertion may move it, so it should be
  // used at once, as exigeColuna does.
  const QSet<QString>& colunas(const QString& tabela)
  {
    auto i = m_colunas.find(tabela);
    if (i != m_colunas.end()) return *i;
    QSet<QString> s;
    TConsulta q(m_cn);
    // TRIM removes the padding of the catalogue's names, and the comparison is exact, so the table
    // name must be given in upper case.
    q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :PTABELA"));
    q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela);
    for (q.Open(); !q.Eof(); q.Next()) s.insert(q.Fields(0).AsString().trimmed().toUpper());
    return *m_colunas.insert(tabela, s);
  }

  TConexaoBanco* m_cn;
  TConsulta m_fornecedor;
  QHash<QString, QSet<QString>> m_colunas;
};

} // namespace

TModeloEtiquetaTexto TEtiquetasTextoFornecedor::FLeModelo(TConexaoBanco* conexao, const QString& arquivo)
{
  TModeloEtiquetaTexto m;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT POSICAO, NOME, ROTULO, TAMANHO, LINHA, COLUNA, SELECIONADO_IMPRESSO, TABELA, CAMPO, "
                          "FIXO, TABELACHAVE, CAMPOCHAVE FROM TABETQ WHERE ARQUIVO = :PARQUIVO ORDER BY POSICAO, MODELO"));
  q.ParamByName(QStringLiteral("PARQUIVO")).setAsString(arquivo);
  // Flags rather than the sizes themselves mark a setting as found, so a first row with size 0
  // still wins over later ones.
  bool lado = false, largura = false, altura = false;
  for (q.Open(); !q.Eof(); q.Next()) {
    const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    const int tamanho = q.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
    // The settings are located by name, the first row of each.
    if (!lado && nome == u"Qtde Etiquetas") { m.LadoALado = tamanho; lado = true; }
    else if (!largura && nome == u"Tamanho Etiqueta") { m.Largura = tamanho; largura = true; }
    else if (!altura && nome == u"Altura Etiqueta") { m.Altura = tamanho; altura = true; }
    // Comes after the settings are read, so a fixed or unselected row can still supply a size
    // without becoming an element.
    if (q.FieldByName(QStringLiteral("FIXO")).AsString() == u"S" ||
        q.FieldByName(QStringLiteral("SELECIONADO_IMPRESSO")).AsString() != u"S")
      continue;
    TElementoEtiquetaTexto e;
    e.Posicao = q.FieldByName(QStringLiteral("POSICAO")).AsInteger();
    e.Nome = nome;
    e.Rotulo = q.FieldByName(QStringLiteral("ROTULO")).AsString();
    e.Tamanho = tamanho;
    e.Linha = q.FieldByName(QStringLiteral("LINHA")).AsInteger();
    e.Coluna = q.FieldByName(QStringLiteral("COLUNA")).AsInteger();
    e.Tabela = q.FieldByName(QStringLiteral("TABELA")).AsString();
    e.Campo = q.FieldByName(QStringLiteral("CAMPO")).AsString();
    e.TabelaChave = q.FieldByName(QStringLiteral("TABELACHAVE")).AsString();
    e.CampoChave = q.FieldByName(QStringLiteral("CAMPOCHAVE")).AsString();
    // Elements keep the POSICAO order of the query, which FLinhasEtiqueta relies on to group them
    // into lines.
    m.Elementos << e;
  }
  return m;
}

QString TEtiquetasTextoFornecedor::FFormataCep(const QString& cep)
{
  if (cep.trimmed().isEmpty()) return {};
  // "01310100" becomes "01310-100".
  return cep.left(5) + u'-' + cep.mid(5, 8);
}

QStringList TEtiquetasTextoFornecedor::FLinhasEtiqueta(TConexaoBanco* conexao, const TModeloEtiquetaTexto& modelo,
                                                       const QString& codFornec)
{
  etx_Leitor leitor(conexao, codFornec);
  QStringList linhas;
  const QList<TElementoEtiquetaTexto>& el = modelo.Elementos;
  // No increment here: the inner loop advances i and takes at least one element, so the outer loop
  // always ends.
  for (int i = 0; i < el.size();) {
    QString linha;
    bool primeiro = true;
    do {
      const TElementoEtiquetaTexto& e = el.at(i);
      QString texto;
      // A key table makes the element a look-up; without one, a blank CAMPO makes it fixed text,
      // and otherwise it is a column of the supplier.
      if (!e.TabelaChave.trimmed().isEmpty()) {
        texto = leitor.texto(e);
      } else if (e.Campo.trimmed().isEmpty()) {
        // The caption of a fixed text is printed if something precedes it on the line. As the
        // first element it is printed only when its name starts with "CAMPOLIVRE"; otherwise it
        // leaves an empty text.
        if (!primeiro || e.Nome.left(10).toUpper() == u"CAMPOLIVRE") texto = e.Rotulo;
      } else if (!leitor.vazio()) {
        const TCampo& c = leitor.campoFornecedor(e.Campo);
        texto = etx_texto(c);
        if (e.Campo == u"CEP") texto = FFormataCep(texto);
      } else {
        // Called only for its exception: with no supplier row there is no value, but an unknown
        // column is still refused.
        leitor.campoFornecedor(e.Campo);
      }
      // Pads up to the element's column: with 12 characters so far and Coluna 20, 8 spaces are
      // added. If the line is already that long, the text follows directly.
      if (linha.size() < e.Coluna) linha += QString(e.Coluna - linha.size(), u' ');
      linha += texto;
      primeiro = false;
      ++i;
    } while (i < el.size() && el.at(i).Linha == 0);
    // A line closes when the next element has a nonzero LINHA; the number itself is not used.
    // LINHA values 1, 0, 5 give two lines, the first with two elements.
    linhas << linha;
  }
  return linhas;
}

QList<QList<QPair<int, QString>>> TEtiquetasTextoFornecedor::FLinhasImpressao(const TModeloEtiquetaTexto& modelo,
                                                                             const QList<QStringList>& etiquetas)
{
  QList<QList<QPair<int, QString>>> r;
  // The row holds as many labels as fit side by side (at least one).
  const int porLinha = qMax(1, modelo.LadoALado);
  // With LadoALado 3, 7 labels go out in rows of 3, 3 and 1.
  for (int ini = 0; ini < etiquetas.size(); ini += porLinha) {
    const int fim = qMin(int(etiquetas.size()), ini + porLinha);
    // Each row of labels takes exactly Altura lines, which keeps the following rows in step with
    // the paper. A shorter label is filled with blank lines by value(), and lines beyond Altura
    // are dropped. With Largura 35, three labels start at columns 0, 35 and 70.
    for (int l = 0; l < modelo.Altura; ++l) {
      QList<QPair<int, QString>> linha;
      for (int a = ini; a < fim; ++a)
        linha << qMakePair((a - ini) * modelo.Largura, etiquetas.at(a).value(l) + QStringLiteral("  "));
      r << linha;
    }
  }
  return r;
}

bool TEtiquetasTextoFornecedor::FImprime(TConexaoBanco* conexao, TPrintFast* motor,
                                         const QList<TEtiquetaFornecedor>& etiquetas)
{
  if (etiquetas.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Não há dados para gerar etiqueta!"));
    return false;
  }
  const TModeloEtiquetaTexto modelo = FLeModelo(conexao);
  // Every label is built before the document opens: a refused element prints nothing.
  QList<QStringList> textos;
  for (const TEtiquetaFornecedor& e : etiquetas) textos << FLinhasEtiqueta(conexao, modelo, e.CodFornec);
  motor->PageHeader = false;
  // Three labels of 35 characters give a width of 106.
  motor->PageWidth = modelo.LadoALado * modelo.Largura + 1;
  // When this returns false, no text has been sent and EndDoc is not called.
  if (!FConfiguraImpressao(motor, QStringLiteral("FFiltroFo"))) return false;
  for (const QList<QPair<int, QString>>& linha : FLinhasImpressao(modelo, textos)) {
    // The labels' pieces of one line all go with false; the empty text with true follows once per
    // line, after the last piece.
    for (const auto& [coluna, texto] : linha) motor->PrintText({}, texto, coluna, false);
    motor->PrintText({}, QString(), 0, true);
  }
  motor->EndDoc();
  return true;
}

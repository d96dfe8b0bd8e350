/*
 * Builds plain-text customer labels and sends them to the print engine. FCodigosImpressos turns
 * the chosen codes into one entry per copy and drops customers outside the birthday range;
 * FImprime takes such a list as it is. For each entry FLinhasEtiqueta makes a block of lines from
 * the layout's elements, taking the values from an etc_Leitor that holds the customer's row.
 * FTextoImpresso then sets the blocks side by side, and its lines go to the engine in order.
 */
#include "parties/clientes/etiquetas/UEtiquetasTextoCliente.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "parties/clientes/selecao/USelecaoClientes.h"
#include "parties/labels/UEtiquetasLayoutCliFor.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"

namespace {

// The customer look-ups a label element may name as TABELA: the table it
// reads. The key is the element's CAMPOCHAVE, read from the customer.
struct etc_Consulta {
  const char* nome;
  const char* tabela;
};
// Two names may lead to one table, as CIDADE and CIDADES do. The table name goes into the SQL text
// of valorConsulta, so only names listed here can reach a query.
constexpr etc_Consulta etc_consultas[] = {
  {"CIDADES", "CIDADES"}, {"CIDADE", "CIDADES"}, {"CLASCLI", "CLASCLI"}, {"TRANSPT", "TRANSPT"},
  {"VENDEND", "VENDEND"}, {"CADSEGM", "CADSEGM"}, {"ROTAS", "ROTAS"},    {"ESTADOS", "ESTADOS"},
  {"FORPGTO", "FORPGTO"}, {"CONDPAG", "CONDPAG"}, {"FILIAIS", "FILIAIS"}, {"PRACTRA", "PRACTRA"},
};

// The name is compared trimmed and in capitals; an empty result means not in the registry.
QString etc_tabelaConsulta(const QString& nome)
{
  const QString t = nome.trimmed().toUpper();
  for (const etc_Consulta& c : etc_consultas)
    if (t == QLatin1String(c.nome)) return QLatin1String(c.tabela);
  return {};
}

// Left-aligned in the element's width: padded with blanks or cut (below 1:
// the whole value).
QString etc_largura(const QString& texto, int tamanho)
{
  // The last argument makes leftJustified cut as well as pad: with width 5, "AB" gains three
  // blanks and "ABCDEFG" becomes "ABCDE".
  return tamanho >= 1 ? texto.leftJustified(tamanho, u' ', true) : texto;
}

class etc_Leitor {
public:
  // The customer is read once here and the row serves all elements of the label. An unknown code
  // leaves the query empty, both value methods then return blank, and the label keeps only its
  // fixed texts.
  etc_Leitor(TConexaoBanco* cn, const QString& codCliente) : m_cn(cn), m_cliente(cn)
  {
    m_cliente.setSQL(QStringLiteral("Select * From Cliente Where CodCliente = :PCODCLIENTE"));
    m_cliente.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
    m_cliente.Open();
  }

  // The customer's column as text by its type; the width rule applies to
  // texts and, on the first element of a line, to numbers.
  QString valorCliente(const TElementoEtiquetaTexto& e, bool primeiro)
  {
    if (m_cliente.IsEmpty()) return {};
    const QString nome = e.Campo.trimmed().toUpper();
    TCampo* c = m_cliente.FindField(nome);
    if (!c) return {};
    // Postal codes return formatted and skip the width rule, so Tamanho has no effect on them.
    if (nome == u"CEP" || nome == u"CEPENT" || nome == u"CEPCOB")
      return TEtiquetasTextoFornecedor::FFormataCep(c->AsString());
    switch (c->DataType()) {
    case TTipoCampo::ftFloat: {
      // Up to 15 significant digits with a decimal comma and no trailing zeros: 12.50 gives
      // "12,5". A null number is empty text, not zero.
      const QString n = c->IsNull() ? QString() : QString::number(c->AsFloat(), 'g', 15).replace(u'.', u',');
      return primeiro ? etc_largura(n, e.Tamanho) : n;
    }
    // A blob still takes one character of the line.
    case TTipoCampo::ftBlob: return QStringLiteral(" ");
    default: return etc_largura(c->IsNull() ? QString() : c->AsString(), e.Tamanho);
    }
  }

  // The look-up's CAMPO at the row whose key column holds the customer's
  // CAMPOCHAVE; blank outside the registry or the tables' columns.
  QString valorConsulta(const TElementoEtiquetaTexto& e)
  {
    if (m_cliente.IsEmpty() || e.TabelaChave.trimmed().toUpper() != u"CLIENTE") return {};
    const QString tabela = etc_tabelaConsulta(e.Tabela);
    const QString campoChave = e.CampoChave.trimmed().toUpper();
    // A customer may hold city codes in several columns. Whichever column has CODCIDADE in its
    // name is matched against the look-up's own CODCIDADE, while the value is still read from the
    // full column name.
    const QString chave = campoChave.contains(QLatin1String("CODCIDADE")) ? QStringLiteral("CODCIDADE") : campoChave;
    const QString campo = e.Campo.trimmed().toUpper();
    // Column and table names cannot be bound as parameters, so each one must be confirmed before
    // it is put into the SQL text below.
    if (tabela.isEmpty() || !m_cliente.FindField(campoChave) || !FExisteCampo(m_cn, tabela, chave) ||
        !FExisteCampo(m_cn, tabela, campo))
      return {};
    const QVariant valor = m_cliente.FieldByName(campoChave).Value();
    if (valor.isNull() || valor.toString().trimmed().isEmpty()) return {};
    // Names come from the registry and the catalogue; the value is bound.
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("Select First 1 %1 From %2 Where %3 = :PCHAVE").arg(campo, tabela, chave));
    q.ParamByName(QStringLiteral("PCHAVE")).setValue(valor);
    q.Open();
    if (q.IsEmpty()) return {};
    QString v = q.Fields(0).AsString();
    // Look-up values are cut but not padded: with Tamanho 10, "ABC" stays three characters long,
    // and the next element's Coluna has to fill the gap.
    if (e.Tamanho >= 1) v = v.left(e.Tamanho);
    return v;
  }

private:
  TConexaoBanco* m_cn;
  TConsulta m_cliente;
};

} // namespace

TModeloEtiquetaTexto TEtiquetasTextoCliente::FLeModelo(TConexaoBanco* conexao)
{
  return TEtiquetasTextoFornecedor::FLeModelo(conexao, QStringLiteral("1"));
}

int TEtiquetasTextoCliente::FLinhasAntes(const TModeloEtiquetaTexto& modelo)
{
  return modelo.Elementos.isEmpty() ? 0 : qMax(0, modelo.Elementos.first().Linha);
}

QStringList TEtiquetasTextoCliente::FLinhasEtiqueta(TConexaoBanco* conexao, const TModeloEtiquetaTexto& modelo,
                                                    const QString& codCliente)
{
  etc_Leitor leitor(conexao, codCliente);
  // The label is as high as its setting; lines placed below it are kept too,
  // and the rows of labels print only the setting's lines.
  QStringList linhas(qMax(0, modelo.Altura));
  const QList<TElementoEtiquetaTexto>& el = modelo.Elementos;
  int indice = 0;
  // The loop has no step of its own, as the inner do-while consumes at least one element per pass.
  // An element with Linha above 0 moves down that many lines, and those with Linha 0 after it join
  // its line: Linha 1, 0, 2 puts the first two at index 1 and the third at index 3.
  for (int i = 0; i < el.size();) {
    indice += qMax(0, el.at(i).Linha);
    QString linha;
    bool primeiro = true;
    do {
      const TElementoEtiquetaTexto& e = el.at(i);
      QString texto;
      if (!e.TabelaChave.trimmed().isEmpty())
        texto = leitor.valorConsulta(e);
      else if (e.Campo.trimmed().isEmpty()) {
        // A fixed text that opens a line prints only when its Nome begins with CAMPOLIVRE;
        // otherwise it adds no text but still counts as the first element.
        if (!primeiro || e.Nome.left(10).toUpper() == u"CAMPOLIVRE") texto = e.Rotulo;
      } else
        texto = leitor.valorCliente(e, primeiro);
      // Coluna is the number of characters that come before the text: with Coluna 10 and a line of
      // 4, six blanks are added. A line already that long is continued without a gap.
      if (linha.size() < e.Coluna) linha += QString(e.Coluna - linha.size(), u' ');
      linha += texto;
      primeiro = false;
      ++i;
    } while (i < el.size() && el.at(i).Linha == 0);
    while (linhas.size() <= indice) linhas << QString();
    linhas[indice] = linha;
  }
  return linhas;
}

QStringList TEtiquetasTextoCliente::FTextoImpresso(const TModeloEtiquetaTexto& modelo,
                                                   const QList<QStringList>& etiquetas)
{
  QStringList r;
  // At least one label per row keeps the loop's step above zero; with a step of zero it would not
  // end.
  const int porLinha = qMax(1, modelo.LadoALado);
  const int antes = FLinhasAntes(modelo);
  for (int ini = 0; ini < etiquetas.size(); ini += porLinha) {
    for (int b = 0; b < antes; ++b) r << QString();
    const int fim = qMin(int(etiquetas.size()), ini + porLinha);
    // Lines of a block beyond Altura are dropped here, and value(l) gives an empty line for a
    // block that is shorter.
    for (int l = 0; l < modelo.Altura; ++l) {
      // As the engine places texts at a column: blanks up to it, none when
      // the line is already that long.
      QString linha;
      for (int a = ini; a < fim; ++a) {
        // With Largura 35 the labels start at columns 0, 35 and 70. A first line of 30 characters
        // plus its two blanks makes 32, so three more are added before the second label.
        const int coluna = (a - ini) * modelo.Largura;
        if (linha.size() < coluna) linha += QString(coluna - linha.size(), u' ');
        linha += etiquetas.at(a).value(l) + QStringLiteral("  ");
      }
      r << linha;
    }
  }
  return r;
}

QStringList TEtiquetasTextoCliente::FCodigosImpressos(TConexaoBanco* conexao, const QList<TCodigoEtiquetaLayout>& codigos,
                                                      const QString& aniversarioIni, const QString& aniversarioFim)
{
  const bool aniversario = !aniversarioIni.trimmed().isEmpty() || !aniversarioFim.trimmed().isEmpty();
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodCliente, Dt_Nascimento From Cliente Where CodCliente = :PCODCLIENTE"));
  QStringList r;
  for (const TCodigoEtiquetaLayout& c : codigos) {
    // Rows without copies or without a code are passed over before the database is asked.
    if (c.Quantidade <= 0 || c.Codigo.trimmed().isEmpty()) continue;
    // One query serves all codes; it is closed before the parameter changes so that Open runs it
    // again for the new customer.
    q.Close();
    q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(c.Codigo.trimmed());
    q.Open();
    if (q.IsEmpty()) continue;
    if (aniversario && !FAniversarioNoIntervalo(q.Fields(1).AsDateTime().date(), aniversarioIni, aniversarioFim)) continue;
    // The code is taken from the row found, not from the list, and a customer listed twice gets
    // the copies of both entries.
    for (int n = 0; n < c.Quantidade; ++n) r << q.Fields(0).AsString().trimmed();
  }
  return r;
}

bool TEtiquetasTextoCliente::FImprime(TConexaoBanco* conexao, TPrintFast* motor, const QStringList& codigos)
{
  const TModeloEtiquetaTexto modelo = FLeModelo(conexao);
  QList<QStringList> etiquetas;
  for (const QString& c : codigos) etiquetas << FLinhasEtiqueta(conexao, modelo, c);
  motor->PageHeader = false;
  // Three labels of 35 characters give a page width of 106. Width and header are set first because
  // the configuration call receives the engine with them; when it returns false, no line has been
  // sent.
  motor->PageWidth = modelo.LadoALado * modelo.Largura + 1;
  if (!FConfiguraImpressao(motor, QStringLiteral("FFiltroCl"))) return false;
  for (const QString& linha : FTextoImpresso(modelo, etiquetas)) motor->PrintText({}, linha, 0, true);
  motor->EndDoc();
  return true;
}

/*
 * Turns marked customer or supplier codes into label texts and draws them on pages for a preview.
 * PImprime drives the work: it reads the layout and its column settings into the data module,
 * FMontaEtiquetas queries the codes and builds the lines, and FDesenha places them.
 * TOrigemEtiquetaLayout carries what differs between the two owners, so the rest runs the same
 * steps for both. The column settings must be in the data module before building and drawing,
 * since both steps ask it about each column.
 */
#include "parties/labels/UEtiquetasLayoutCliFor.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/labels/UComandoEtiquetaCliFor.h"
#include "parties/labels/UFDMPesquisa.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include "reporting/labels/UImpressaoEtiquetas.h"
#include <QApplication>

TOrigemEtiquetaLayout TOrigemEtiquetaLayout::Fornecedores()
{
  TOrigemEtiquetaLayout o;
  o.Letra = QStringLiteral("F");
  o.ColunaChave = QStringLiteral("FORNECE.CODFORNEC");
  o.TodosRegistros = false;
  o.Tabelas = {QStringLiteral("FORNECE"), QStringLiteral("CIDADES")};
  // The order is fixed: FDesenha picks the message by the index of the failed check (bar width,
  // bar height, rows, columns).
  o.Mensagens = {QStringLiteral("Largura do Código de barras deve ser informado em configuração da Etiqueta"),
                 QStringLiteral("Altura do Código de barras deve ser informado em configuração da Etiqueta"),
                 QStringLiteral("Número de Linhas deve ser informado em configuração da Etiqueta"),
                 QStringLiteral("Número de Colunas deve ser informado em configuração Etiqueta")};
  o.Titulo = QStringLiteral("Etiquetas de Fornecedores");
  return o;
}

TOrigemEtiquetaLayout TOrigemEtiquetaLayout::Clientes()
{
  TOrigemEtiquetaLayout o;
  o.Letra = QStringLiteral("C");
  o.ColunaChave = QStringLiteral("CLIENTE.CODCLIENTE");
  o.TodosRegistros = true;
  o.Tabelas = {QStringLiteral("CLIENTE"), QStringLiteral("CIDADES"), QStringLiteral("CLIENTECONTATOS")};
  o.Mensagens = {QStringLiteral("Largura do codigo de barras deve ser informado em \"Configuração da Eetiqueta\"."),
                 QStringLiteral("Altura do codigo de barras deve ser informado em \"Configuração da Etiqueta\"."),
                 QStringLiteral("Número de linhas deve ser informado em \"Configuração da etiqueta\"."),
                 QStringLiteral("Número de colunas deve ser informado em \"Configuração da etiqueta\".")};
  o.Titulo = QStringLiteral("Etiquetas de Clientes");
  return o;
}

QStringList TEtiquetasLayoutCliFor::FColunas(const QString& comando)
{
  // Keeps the command's order and its repeated names, because FDesenha looks a column up here by
  // position.
  QStringList r;
  for (const QString& c : TComandoEtiquetaCliFor::FCamposDoComando(comando.toUpper())) r << TFDMPesquisa::FNomeColuna(c);
  return r;
}

int TEtiquetasLayoutCliFor::FQuantidadeLinhas(const QStringList& colunas, const TFDMPesquisa& dm)
{
  // With columns A, B, C where only B continues its line, A and C are counted, giving 2. The last
  // column counts even if set to continue; no columns give 0.
  int n = 0;
  for (int i = 0; i < colunas.size(); ++i)
    if (dm.FQuebraLinha(colunas.at(i)) || i == colunas.size() - 1) ++n;
  return n;
}

QList<QStringList> TEtiquetasLayoutCliFor::FMontaEtiquetas(TConexaoBanco* conexao, const TOrigemEtiquetaLayout& origem,
                                                           const TConfigEtiqueta& layout, const TFDMPesquisa& dm,
                                                           const QList<TCodigoEtiquetaLayout>& codigos)
{
  const QStringList campos = TComandoEtiquetaCliFor::FCamposDoComando(layout.Comando.toUpper());
  // Column names are joined into the SQL text and cannot be bound, so they are checked against the
  // owner's tables before the command is built.
  TImpressaoEtiquetas::PValidaCampos(conexao, campos, origem.Tabelas);
  QStringList colunas;
  for (const QString& c : campos) colunas << TFDMPesquisa::FNomeColuna(c);
  const int linhas = FQuantidadeLinhas(colunas, dm);
  const QString principal = TComandoEtiquetaCliFor::FTabelaPrincipal(origem.Letra);

  TConsultasSomenteLeitura execucao(conexao);
  std::unique_ptr<TConsulta> q = execucao.novaConsulta();
  QString comando = TComandoEtiquetaCliFor::FMontaComando(campos, principal);
  // The customers keep fingerprint templates: the labels read them through
  // the view without those, under the table's own name.
  if (principal == QLatin1String("CLIENTE"))
    comando.replace(QStringLiteral(" FROM CLIENTE"), QStringLiteral(" FROM ") + FVisaoRelatorio(principal) +
                                                         QStringLiteral(" CLIENTE"));
  // The department condition is added only if the command reads CLIENTECONTATOS; otherwise the
  // statement would name a table it does not join. Being in the WHERE, it also drops customers
  // with no contact in that department, although the join is an outer one.
  const bool departamento =
    !origem.Departamento.trimmed().isEmpty() && comando.toUpper().contains(QLatin1String("CLIENTECONTATOS"));
  // The statement is set once and reopened for each code with a new PCODIGO; the department keeps
  // its value throughout.
  q->setSQL(comando + QStringLiteral("\nWHERE ") + origem.ColunaChave + QStringLiteral(" = :PCODIGO") +
            (departamento ? QStringLiteral(" AND (TRIM(CLIENTECONTATOS.DEPARTAMENTO) = :PDEPARTAMENTO)") : QString()));
  if (departamento) q->ParamByName(QStringLiteral("PDEPARTAMENTO")).setAsString(origem.Departamento.trimmed());
  QList<QStringList> r;
  for (const TCodigoEtiquetaLayout& cod : codigos) {
    // A blank code or a count of zero or less gives no label and no query.
    if (cod.Codigo.trimmed().isEmpty() || cod.Quantidade <= 0) continue;
    q->ParamByName(QStringLiteral("PCODIGO")).setAsString(cod.Codigo.trimmed());
    execucao.abrir(*q);
    for (; !q->Eof(); q->Next()) {
      // Starts with one empty text per line, so a label has the same number of lines whatever its
      // values are.
      QStringList etiqueta(linhas);
      int linha = 0;
      QString texto;
      for (int i = 0; i < colunas.size(); ++i) {
        const QString& c = colunas.at(i);
        // By position: two columns of one name keep their own values.
        const QString valor = i < q->FieldCount() ? q->Fields(i).AsString() : QString();
        // Columns that share a line add up here with a space between them; the line is cut to 50
        // characters when it is stored, so a long first column can push out the next.
        texto += dm.FRotuloCampo(c) + dm.FFormataCampo(c, valor);
        if (dm.FQuebraLinha(c) || i == colunas.size() - 1) {
          if (linha < linhas) etiqueta[linha] = texto.left(50);
          ++linha;
          texto.clear();
        } else {
          texto += u' ';
        }
      }
      // Copies of one label stay together: a code with 3 copies and two rows read gives 3 labels
      // of the first row, then 3 of the second.
      for (int copia = 0; copia < cod.Quantidade; ++copia) r << etiqueta;
      // Suppliers stop at the first row; customers go on, one set of labels per row.
      if (!origem.TodosRegistros) break;
    }
    q->Close();
  }
  return r;
}

bool TEtiquetasLayoutCliFor::FDesenha(TPintorEtiquetas& pintor, const TOrigemEtiquetaLayout& origem,
                                      const TConfigEtiqueta& l, const TFDMPesquisa& dm,
                                      const QList<QStringList>& etiquetas)
{
  const bool codBarra = l.UsaCodBarra.trimmed().toUpper() == u"S";
  const int linhasPagina = int(l.Linha);
  const int colunasPagina = int(l.Coluna);
  const int fonte = int(l.Fonte);
  // A negative length would make left() return the whole text, so it becomes 0, which prints none.
  const int tamanhoTexto = qMax(0, int(l.TamanhoTexto));
  // The bar code sizes matter only when the layout uses a bar code. A zero column count must be
  // refused here because the placing below divides by it.
  const bool falhas[] = {codBarra && !(l.LarguraCodBarra > 0), codBarra && !(l.AlturaCodBarra > 0), linhasPagina <= 0,
                         colunasPagina <= 0};
  // Stops at the first failed check, so the user sees one message at a time.
  for (int i = 0; i < 4; ++i)
    if (falhas[i]) {
      TMessageUtil::FErro(origem.Mensagens.value(i));
      return false;
    }
  const QStringList colunas = FColunas(l.Comando);
  pintor.setFonte(fonte);
  // n counts the labels drawn over all pages, r the rows filled on the current page. A page ends
  // only on a full row, so n needs no reset for the next page to begin in the first column.
  int n = 0, r = 0;
  for (const QStringList& etiqueta : etiquetas) {
    // The page is turned when another label needs it, not when the last row fills. With 3 columns
    // and 2 rows, 6 labels take one page and the seventh opens the second, so no blank page
    // follows a full one.
    if (r >= linhasPagina) {
      r = 0;
      pintor.novaPagina();
    }
    // With 3 columns, Largura 6.5 and MargemLateral 1, the fifth label (n = 4) falls in column 1,
    // at x = 7.5.
    const double x = (n % colunasPagina) * l.Largura + l.MargemLateral;
    double y = r * l.Altura + l.MargemSuperior;
    pintor.vaiPara(x, y);
    for (int p = 0; p < etiqueta.size(); ++p) {
      // This line's text becomes the bar code's content and is not printed as a text line.
      if (codBarra && p == l.CampoUsaCodBarra) {
        pintor.codigoBarras(l.Modelo == 1 ? TModeloCodigoBarras::Codigo128 : TModeloCodigoBarras::Ean, x, y,
                            l.AlturaCodBarra, l.LarguraCodBarra, etiqueta.at(p), false, false);
        y += l.AlturaCodBarra + 0.5;
        pintor.vaiPara(x, y);
        continue;
      }
      // Line p takes the settings of the command's p-th column.
      const QString c = colunas.value(p);
      if (dm.FEspacoSuperior(c) > 0) {
        y += dm.FEspacoSuperior(c);
        pintor.vaiPara(x, y);
      }
      // Size 0 means the column has none of its own and keeps the layout's font.
      const int tamanho = dm.FTamanhoFonte(c);
      const bool outraFonte = tamanho != 0 && tamanho != fonte;
      if (outraFonte) pintor.setFonte(tamanho);
      const QString texto = etiqueta.at(p).left(tamanhoTexto);
      const QString alinhamento = dm.FAlinhamento(c);
      // "E" starts at the label's left edge and "C" is centred on its width; any other value,
      // blank included, is set against the right edge, 0.5 inside it.
      if (alinhamento == u"E") pintor.textoEsquerda(x, texto);
      else if (alinhamento == u"C") pintor.textoCentro(x + l.Largura / 2, texto);
      else pintor.textoDireita(x + l.Largura - 0.5, texto);
      // Goes back to the layout's font, or the next line without a size of its own would keep this
      // one.
      if (outraFonte) pintor.setFonte(fonte);
      pintor.novaLinha();
    }
    ++n;
    // The row advances after the label in its last column: with 3 columns, at n = 3, 6, 9.
    if ((n - 1) % colunasPagina == colunasPagina - 1) ++r;
  }
  return true;
}

void TEtiquetasLayoutCliFor::PImprime(TConexaoBanco* conexao, TFDMPesquisa& dm, const TOrigemEtiquetaLayout& origem,
                                      const QString& codEtiq, const QList<TCodigoEtiquetaLayout>& codigos, QWidget* pai)
{
  try {
    if (dm.FQuantidadeCampos(codEtiq, origem.Letra) <= 0 || !dm.ConfigEtiquetaPesq()) {
      TMessageUtil::FInformacao(QStringLiteral("A etiqueta deve ser Configurada!"));
      return;
    }
    // Copied by value, so the later calls on the data module work beside an independent layout.
    const TConfigEtiqueta layout = *dm.ConfigEtiquetaPesq();
    // FMontaEtiquetas needs these settings for line breaks, captions and formats, so they are
    // loaded first.
    dm.PCarregaCamposEtiqueta(layout.CodEtiq);
    const QList<QStringList> etiquetas = FMontaEtiquetas(conexao, origem, layout, dm, codigos);
    // The preview is not shown under the wait cursor.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    TPintorEtiquetas pintor;
    if (!FDesenha(pintor, origem, layout, dm, etiquetas)) return;
    pintor.PImprime(true, origem.Titulo, pai);
  } catch (const EErro& e) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    TMessageUtil::FErro(e.mensagem());
  }
}

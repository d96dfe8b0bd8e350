/*
 * Turns a stored layout and a grid of texts into label pages and opens them in the preview. The
 * table overload of PImprimeEtiquetas copies the widget's cells with FLinhasGrade and calls the
 * list overload, which does the work. That one reads the layout, converts its measures with
 * FMedidas, supplies the per-field settings through a callback, and shows the pages only if the
 * drawing succeeds. Nothing is kept in the object between calls.
 */
#include "reporting/labels/UFImprimirEtiqueta.h"
#include "core/base/UExcecao.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/labels/UComandoEtiqueta.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include <QTableWidget>

// Copies the stored row into the drawing's own structure. Conversions to int drop any fraction
// instead of rounding it.
TMedidasEtiqueta TFImprimirEtiqueta::FMedidas(const TConfigEtiqueta& e)
{
  // Flags are stored as text: "S", in either case and with spaces around it, is true; anything
  // else, blank included, is false.
  auto sim = [](const QString& v) { return v.trimmed().toUpper() == u"S"; };
  TMedidasEtiqueta m;
  m.MargemLateral = e.MargemLateral;
  m.MargemSuperior = e.MargemSuperior;
  m.Largura = e.Largura;
  m.Altura = e.Altura;
  m.Linha = int(e.Linha);
  m.Coluna = int(e.Coluna);
  m.Fonte = int(e.Fonte);
  m.TamanhoTexto = int(e.TamanhoTexto);
  m.LarguraCodBarra = e.LarguraCodBarra;
  m.AlturaCodBarra = e.AlturaCodBarra;
  m.UsaCodBarra = sim(e.UsaCodBarra);
  m.NegritoCodBarra = sim(e.NegritoCodBarra);
  m.ItalicoCodBarra = sim(e.ItalicoCodBarra);
  m.CampoUsaCodBarra = e.CampoUsaCodBarra;
  m.Modelo = e.Modelo;
  m.UsaRotulo = sim(e.UsaRotulo);
  m.Rotulo = e.Rotulo;
  m.Comando = e.Comando;
  return m;
}

QList<QStringList> TFImprimirEtiqueta::FLinhasGrade(const QTableWidget* grade)
{
  QList<QStringList> r;
  for (int l = 0; l < grade->rowCount(); ++l) {
    QStringList linha;
    for (int c = 0; c < grade->columnCount(); ++c) {
      const QTableWidgetItem* i = grade->item(l, c);
      // A cell without an item still adds an empty text, so each row keeps its full width and a
      // column index means the same in every row.
      linha << (i ? i->text() : QString());
    }
    r << linha;
  }
  return r;
}

// An EErro raised on the way is shown here and becomes false, so callers need not catch it.
bool TFImprimirEtiqueta::PImprimeEtiquetas(TConexaoBanco* conexao, const QList<QStringList>& grade,
                                           const QString& tabela, int saltar, const QString& codEtiq, QWidget* pai)
{
  try {
    const std::optional<TLayoutEtiqueta> layout = TConfigEtiquetaDao::FLeLayout(conexao, codEtiq);
    if (!layout) {
      TMessageUtil::FAlerta(QStringLiteral("Configuração de etiqueta não cadastrada!"));
      return false;
    }
    // Looks up one field's settings by name and returns nothing when the layout has none for it.
    // It refers to the local layout, so it must not be kept beyond this call.
    auto leCampo = [&layout](const QString& nome) -> std::optional<TAjusteCampoEtiqueta> {
      const TConfigEtiquetaCampo* c = layout->campo(nome);
      if (!c) return std::nullopt;
      auto sim = [](const QString& v) { return v.trimmed().toUpper() == u"S"; };
      TAjusteCampoEtiqueta a;
      a.Campo = c->Campo;
      // The mask and the alignment are trimmed, the alignment also put in capitals; the caption is
      // passed as stored, so spaces in it survive.
      a.Mascara = c->Mascara.trimmed();
      a.Alinhamento = c->Alinhamento.trimmed().toUpper();
      a.Rotulo = c->Rotulo;
      a.Codificacao = c->Codificacao;
      a.TamanhoFonte = c->TamanhoFonte;
      a.EspSuperior = c->EspSuperior;
      a.NaoQuebraLinha = sim(c->NaoQuebraLinha);
      a.Negrito = sim(c->Negrito);
      a.Italico = sim(c->Italico);
      return a;
    };
    // The grid's columns are those of the command rebuilt from the stored
    // one's fields (what the callers run): the names are taken from it too.
    TMedidasEtiqueta medidas = FMedidas(layout->etiqueta);
    // The flag is true just for VENDEND and has to equal the one the caller used to fill the grid;
    // otherwise the names could stop matching the columns.
    medidas.Comando = TComandoEtiqueta::FMontaComando(TComandoEtiqueta::FCamposDoComando(layout->etiqueta.Comando),
                                                      tabela.trimmed().toUpper() == u"VENDEND");
    TPintorEtiquetas pintor;
    // The preview opens only after the drawing has succeeded.
    if (!TImpressaoEtiquetas::FDesenha(pintor, grade, medidas, leCampo, tabela, saltar))
      return false;
    pintor.PImprime(true, QStringLiteral("Visualizar"), pai);
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

bool TFImprimirEtiqueta::PImprimeEtiquetas(TConexaoBanco* conexao, const QTableWidget* grade, const QString& tabela,
                                           int saltar, const QString& codEtiq, QWidget* pai)
{
  return PImprimeEtiquetas(conexao, FLinhasGrade(grade), tabela, saltar, codEtiq, pai);
}

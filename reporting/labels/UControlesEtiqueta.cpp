/*
 * Fills the parts that the label layout windows have in common: the help text, the state of the
 * mode buttons and the run of one field's settings window. The help panel is built from the
 * constant text tables below, with one heading swapped for customer and supplier labels. Field
 * settings take one of two paths, chosen by whether the layout has a code: without one they go
 * into the caller's list, with one the settings window reads and writes the database.
 */
#include "reporting/labels/UControlesEtiqueta.h"

#include "core/controles/UExecutorModal.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include "reporting/labels/UFConfigCampoEtiqueta.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <iterator>
#include <optional>

namespace {

// Each row is a heading and its text. The order matters: FGrupoAjudaEtiqueta replaces row 1, the
// top margin, by its position, so a row added before it must also change that index.
const char* const ctle_kAjuda[][2] = {
  {"Margem Lateral ->", "É a distância em centímetros (CM) entre a margem esquerda e a etiqueta. Exemplo: 0,10."},
  {"Margem Superior ->", "É a distância em centímetros (CM) entre a margem superior e a etiqueta. Exemplo: 0,20."},
  {"Largura ->", "É o tamanho da etiqueta em centímetros (CM) na horizontal. Exemplo: 2,85."},
  {"Altura ->", "É o tamanho da etiqueta em centímetros (CM) na vertical. Exemplo: 1,65."},
  {"Linhas ->", "É a quantidade de linhas de etiquetas que serão impressas em uma única página. Exemplo: 16."},
  {"Colunas ->", "É a quantidade de colunas de etiquetas que serão impressas em uma única página. Exemplo: 5."},
  {"Fonte ->", "É o tamanho dos textos visualizados na etiqueta, com exceção do código de barras. Exemplo: 7."},
  {"Máscara ->", "É a forma que será visualizado nos dados do tipo números reais na etiqueta. Exemplo: ##0.00"},
  {"Tamanho Máximo do Texto ->",
   "É o tamanho máximo, em caractere, de um texto na etiqueta. Evita que uma descrição ultrapasse o tamanho da "
   "etiqueta. Exemplo: 15."},
  {"Usa Código de Barras ? ->", "Permite configurar o código de barras para as etiquetas, caso estiver marcado"},
  {"Modelo ->", "É o tipo de código de barras que será utilizado na etiqueta."},
  {"Campo que receberá o código de barras ->",
   "Dentre os campos selecionados para ser impressos, você pode selecionar qual deles receberá o código de  "
   "barras."},
  {"Largura do Cód. Barra * ->",
   "É o tamanho na horizontal que o código de barras ocupará na etiqueta. Exemplo: 0,020."},
  {"Altura do Cód. Barra ->", "É o tamanho na vertical que o código de barras ocupará na etiqueta. Exemplo: 0,700."},
};

const char* const ctle_kMargemSuperiorCliFor[2] = {
  "Margem Superior->",
  "É a distância em centímetros (CM) entre a margem superior ( do topo da pagina), e o inicio da etiqueta para "
  "codigo de barras; e o final da primeira linha da etiqueta para texto. Exemplo: 0,50."};

const char* const ctle_kRotulo[2] = {
  "Usa Rótulo ? ->",
  "É para identificar o campo impresso da forma que o usuário quiser. Exemplo: R$.\nE no campo de edição que "
  "aparece em frente, você irá informar o nome que o rótulo receberá. Obs: Os rótulos devem ser separados um do "
  "outro usando ponto-e-vírgula (;). Exemplo: Cód:;Descrição:;R$:"};

} // namespace

QGroupBox* FGrupoAjudaEtiqueta(QWidget* pai, bool clientesFornecedores)
{
  auto* g = new QGroupBox(QStringLiteral("Ajuda "), pai);
  g->setObjectName(QStringLiteral("GbAjuda"));
  auto* fa = new QFormLayout(g);
  auto linha = [&](const char* const par[2]) {
    auto* texto = new QLabel(QString::fromUtf8(par[1]), g);
    texto->setWordWrap(true);
    fa->addRow(QString::fromUtf8(par[0]), texto);
  };
  // For customer and supplier labels, i = 1 shows ctle_kMargemSuperiorCliFor instead of the
  // table's own row; the other rows are the same for both kinds.
  for (int i = 0; i < int(std::size(ctle_kAjuda)); ++i)
    linha(i == 1 && clientesFornecedores ? ctle_kMargemSuperiorCliFor : ctle_kAjuda[i]);
  if (!clientesFornecedores) linha(ctle_kRotulo);
  fa->addRow(new QLabel(QStringLiteral("(*) Não é centímetro"), g));
  QPushButton* voltar = FBotaoEtiqueta(g, "BtVoltar", QStringLiteral("&Voltar"));
  QObject::connect(voltar, &QPushButton::clicked, g, &QWidget::hide);
  fa->addRow(voltar);
  // An explicit hide keeps the panel closed even when its parent is shown, so the caller has to
  // show it.
  g->hide();
  return g;
}

QPushButton* FLiberaModosEtiqueta(const QString& nivel, QPushButton* inc, QPushButton* alt, QPushButton* exc,
                                  QPushButton* cons, QPushButton* pesq)
{
  // The comparison is exact, so an empty or padded level such as " 3" leaves all five buttons
  // disabled and the result null. The caller must test the result before setting focus.
  const bool n3 = nivel == QLatin1String("3"), n2 = nivel == QLatin1String("2"), n1 = nivel == QLatin1String("1");
  inc->setEnabled(n3 || n2);
  alt->setEnabled(n3 || n2);
  exc->setEnabled(n3);
  cons->setEnabled(n3 || n2 || n1);
  pesq->setEnabled(n3 || n2 || n1);
  return n3 || n2 ? inc : n1 ? pesq : nullptr;
}

void PConfiguraCampoEtiqueta(QWidget* pai, const QString& codEtiq, const QString& campo, bool numerico,
                             bool exemploMascara, QList<TConfigEtiquetaCampo>& pendentes)
{
  TFConfigCampoEtiqueta j(pai);
  // The window lives on the stack, so Qt must not delete it when it closes.
  j.setAttribute(Qt::WA_DeleteOnClose, false);
  j.setCodEtiq(codEtiq.trimmed());
  j.setCampo(campo);
  j.setMostraQuebraLinha(true);
  j.setMostraExemploMascara(exemploMascara);
  j.setCampoNumerico(numerico);
  // The window tests for an empty code too, so both sides must agree on which path is in use.
  if (codEtiq.trimmed().isEmpty()) {
    std::optional<TConfigEtiquetaCampo> atual;
    for (const TConfigEtiquetaCampo& c : pendentes)
      if (c.Campo == campo) atual = c;
    // The receiver writes through a reference to the caller's list, which is valid because j ends
    // with this function. A field already in the list is replaced in place, so configuring A, B
    // and then A again leaves two entries.
    j.setPendente(atual, [&pendentes](const TConfigEtiquetaCampo& c) {
      for (TConfigEtiquetaCampo& p : pendentes)
        if (p.Campo == c.Campo) {
          p = c;
          return;
        }
      pendentes.append(c);
    });
  }
  // Everything is set before this call because the window loads its values on its first show.
  TExecutorModal::FExecuta(&j);
}

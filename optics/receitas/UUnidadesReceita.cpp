/*
 * Keeps the count of an order's lens units that are still free, per product and four-character
 * grid code, in a list owned by the caller. The availability checks only read that count and
 * return a message when it is too low, while recording or deleting a prescription moves units out
 * of it or back into it. A bifocal eye holds one unit for its far and near lens together, whereas
 * otherwise each lens holds its own. Lenses of cancelled prescriptions are still contained in the
 * count, so the checks subtract them first.
 */
#include "optics/receitas/UUnidadesReceita.h"
#include <algorithm>

namespace {

const QString kProdutoUsadoRec = QStringLiteral("Todas as quantidades do produto ");

QString textoLenteRec(const TLenteReceita& l) { return l.Produto.trimmed(); }

} // namespace

// The pointer leads into m_produtos, so a change made through it reaches the caller's row. It must
// not be kept across an append or clear of that list.
TProdutoReceitaPedido* TUnidadesReceita::FLinha(const QString& codProd, const QString& codGrade) const
{
  for (TProdutoReceitaPedido& p : m_produtos)
    if (p.CodProd == codProd && p.Grade.left(4) == codGrade) return &p;
  return nullptr;
}

void TUnidadesReceita::PMove(const QString& texto, int sinal)
{
  if (texto.trimmed().isEmpty()) return;
  // A text without a matching row is ignored. There is no lower bound, so the count goes negative
  // when units are taken without asking for availability first.
  if (TProdutoReceitaPedido* p = FLinha(TReceita::FCodigoDoTexto(texto), TReceita::FGradeDoTexto(texto)))
    p->Quantidade += sinal;
}

void TUnidadesReceita::PDevolveLente(const TLenteReceita& lente)
{
  if (textoLenteRec(lente).isEmpty()) return;
  // The grid comes from the stored CodGrade here, whereas PMove reads it from the text.
  if (TProdutoReceitaPedido* p = FLinha(lente.Produto.left(6), lente.CodGrade)) p->Quantidade += 1;
}

int TUnidadesReceita::FQtdeReceitasCanceladas(const TColReceitas& lista, const QString& codProd, const QString& codGrade)
{
  int n = 0;
  for (int k = 0; k < lista.Count(); ++k) {
    const TReceita* r = lista.FReceita(k);
    if (!r->Cancelada) continue;
    for (TLado lado : TItensReceita::kLados) {
      const TLenteReceita& l = r->Itens.lente(lado);
      if (l.CodProd == codProd && l.CodGrade == codGrade) ++n;
    }
  }
  return n;
}

QString TUnidadesReceita::FDisponivelInclusao(const TColReceitas& lista, const TLentesEmEdicao& lentes,
                                              const QString& texto) const
{
  const QString codProd = TReceita::FCodigoDoTexto(texto), codGrade = TReceita::FGradeDoTexto(texto);
  const TProdutoReceitaPedido* p = FLinha(codProd, codGrade);
  // A product without a row has no free units, so asking for even one lens of it is refused.
  const double livre = p ? p->Quantidade - FQtdeReceitasCanceladas(lista, codProd, codGrade) : 0;
  double pedidas = 0;
  for (const QString& t : lentes.textos)
    if (t == texto) ++pedidas;
  // Far and near share a unit: with 2 free units and the text in all four places, a bifocal asks
  // for 4 / 2 = 2 and passes, while single lenses ask for 4 and are refused.
  if (lentes.bifocal) pedidas /= 2;
  if (livre - pedidas < 0) return kProdutoUsadoRec + texto + QStringLiteral(" já estão sendo usadas.");
  return {};
}

QString TUnidadesReceita::FDisponivelAlteracao(const TColReceitas& lista, const TReceita& gravada,
                                               const TLentesEmEdicao& lentes, const QString& texto) const
{
  const QString codProd = TReceita::FCodigoDoTexto(texto), codGrade = TReceita::FGradeDoTexto(texto);
  // The units the stored version already holds count as free again, since recording would give
  // them back. With 0 free and 2 single lenses stored, the edited form may use the text twice, but
  // a third use gives -1.
  double presas = 0;
  for (TLado lado : TItensReceita::kLados)
    if (textoLenteRec(gravada.Itens.lente(lado)) == texto) ++presas;
  if (gravada.Itens.Bifocal_Multifocal == u"S") presas /= 2;
  const TProdutoReceitaPedido* p = FLinha(codProd, codGrade);
  double livre = (p ? p->Quantidade : 0) + presas - FQtdeReceitasCanceladas(lista, codProd, codGrade);
  if (lentes.bifocal) {
    for (int olho = 0; olho < 2; ++olho)
      if (lentes.textos[olho] == texto && lentes.textos[olho + 2] == texto) livre -= 1;
  } else {
    for (const QString& t : lentes.textos)
      if (t == texto) livre -= 1;
  }
  if (livre < 0) return kProdutoUsadoRec + texto + QStringLiteral(" já estão sendo usadas.");
  return {};
}

void TUnidadesReceita::PMoveUnidades(const TReceita* gravada, const TLentesEmEdicao& lentes)
{
  const QString* t = lentes.textos;
  if (!gravada) {
    if (lentes.bifocal) {
      PToma(t[0]);
      PToma(t[1]);
    } else {
      for (int l = 0; l < 4; ++l) PToma(t[l]);
    }
    return;
  }
  const TItensReceita& it = gravada->Itens;
  // Same order as the four texts, so index l means the same lens in both, and olho + 2 is the near
  // lens of eye olho.
  const TLenteReceita* antigas[4] = {&it.LOD, &it.LOE, &it.POD, &it.POE};
  const bool eraBifocal = it.Bifocal_Multifocal == u"S";
  if (!eraBifocal && !lentes.bifocal) {
    for (int l = 0; l < 4; ++l) {
      if (t[l] == textoLenteRec(*antigas[l])) continue;
      PToma(t[l]);
      PDevolveLente(*antigas[l]);
    }
  } else if (eraBifocal && lentes.bifocal) {
    for (int olho = 0; olho < 2; ++olho) {
      if (t[olho] == textoLenteRec(*antigas[olho]) || t[olho + 2] == textoLenteRec(*antigas[olho + 2])) continue;
      PToma(t[olho]);
      // The eye held a unit only if both of its lenses were filled, so only then is one given
      // back.
      if (!textoLenteRec(*antigas[olho]).isEmpty() && !textoLenteRec(*antigas[olho + 2]).isEmpty())
        PDevolveLente(*antigas[olho]);
    }
  } else if (!eraBifocal) {
    // From single lenses to bifocal: up to four units come back and at most two are taken, one per
    // eye through the far text.
    for (int l = 0; l < 4; ++l) PDevolveLente(*antigas[l]);
    PToma(t[0]);
    PToma(t[1]);
  } else {
    // The reverse change: each eye held one unit, returned through its far lens, and now every
    // filled lens takes its own.
    PDevolveLente(*antigas[0]);
    PDevolveLente(*antigas[1]);
    for (int l = 0; l < 4; ++l) PToma(t[l]);
  }
}

void TUnidadesReceita::PDevolveQuantidades(const TReceita& receita)
{
  if (receita.Cancelada) return;
  const TItensReceita& it = receita.Itens;
  if (it.Bifocal_Multifocal != u"S") {
    for (TLado lado : TItensReceita::kLados) PDevolveLente(it.lente(lado));
    return;
  }
  if (!textoLenteRec(it.LOD).isEmpty() && !textoLenteRec(it.POD).isEmpty()) PDevolveLente(it.LOD);
  if (!textoLenteRec(it.LOE).isEmpty() && !textoLenteRec(it.POE).isEmpty()) PDevolveLente(it.LOE);
}

void TUnidadesReceita::PReconstroi(const QList<TProdutoReceitaPedido>& original)
{
  // The list is emptied first, so `original` must be another list object than the one being
  // rebuilt.
  m_produtos.clear();
  for (const TProdutoReceitaPedido& o : original) {
    TProdutoReceitaPedido* p = FLinha(o.CodProd, o.Grade.left(4));
    if (!p) {
      m_produtos.append(o);
      p = &m_produtos.last();
      p->Quantidade = 0;
    }
    p->CodProd = o.CodProd;
    p->Descricao = o.Descricao;
    p->CodGrade = o.CodGrade;
    p->Grade = o.Grade;
    // Rows with the same product and grid code merge: 2 and 3 units become one row with 5, in both
    // quantities. The descriptive fields are those of the last such row.
    p->Quantidade += o.Quantidade;
    p->QtdeOriginal = p->Quantidade;
  }
}

QString TUnidadesReceita::FFaltamReceitas(TConexaoBanco* conexao, const TColReceitas& lista, const QStringList& itens,
                                          const QList<TProdutoReceitaPedido>& produtos, bool& alerta)
{
  alerta = false;
  QString usados;
  for (int k = 0; k < lista.Count(); ++k)
    for (TLado lado : TItensReceita::kLados) usados += lista.FReceita(k)->Itens.lente(lado).Produto + QLatin1Char(';');
  QString faltam;
  for (const QString& item : itens) {
    // A substring search in the joined lens texts, in which cancelled prescriptions count as well.
    if (usados.contains(item)) continue;
    const qsizetype hifen = item.indexOf(QLatin1Char('-'));
    const QString codigo = (hifen < 0 ? item : item.left(hifen)).trimmed();
    if (TItensReceita::FReceitaObrigatoria(conexao, codigo)) faltam += item + QLatin1Char('\r');
  }
  if (!faltam.isEmpty()) return QStringLiteral("Informe receita para o(s) seguinte(s) produto(s):\r") + faltam;
  for (const TProdutoReceitaPedido& p : produtos) {
    // Reached only when no item is wholly without a prescription; this finds products prescribed
    // for fewer units than sold. Only this case sets alerta.
    if (p.Quantidade - FQtdeReceitasCanceladas(lista, p.CodProd, p.Grade.left(4)) == 0) continue;
    if (!TItensReceita::FReceitaObrigatoria(conexao, p.CodProd)) continue;
    alerta = true;
    return QStringLiteral("Não foram informadas todas as receitas para todas as quantidades\rdo produto: ") + p.CodProd +
           QStringLiteral(" - ") + p.Descricao + QStringLiteral(" - ") + p.Grade + QStringLiteral("\r") +
           QStringLiteral("Confirmação será cancelada!");
  }
  return {};
}

QString TUnidadesReceita::FCodigoTemporario(const TColReceitas& lista)
{
  // Starting at 0 keeps positive codes out of the result: codes 12, -1 and -2 give -3.
  qlonglong menor = 0;
  for (int k = 0; k < lista.Count(); ++k) {
    bool ok = false;
    const qlonglong c = lista.FReceita(k)->Codigo.trimmed().toLongLong(&ok);
    if (ok) menor = std::min(menor, c);
  }
  return QString::number(menor - 1);
}

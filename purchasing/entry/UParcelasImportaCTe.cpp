// The instalments of an imported CT-e.
#include "purchasing/entry/UParcelasImportaCTe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include <cmath>

namespace parcelascte {

// Turns the billing of an imported CT-e into twelve instalment slots and rules on how they coexist
// with a payment term. The slots are filled first; the value of slot 1 and the term then decide
// which controls are open, and the confirmation checks term, slots and total together. Refusals
// come back as text, except a malformed value in the XML, which throws.
QString FTipoDocPadrao(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select First 1 TipoDocPadrao From Paramat"));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

TParcelasCTe FCarregaParcelasCTe(const TClassImportaCTe& leitor, const QString& tipoDocPadrao)
{
  TParcelasCTe p;
  const int n = std::min(leitor.FQtdeDup(), kParcelasCTe);
  for (int i = 0; i < n; ++i) {
    const QString d = leitor.FDupDVenc(i).trimmed();
    // Cuts by fixed position: 2024-03-15 gives 15, 03 and 2024, hence 15/03/2024.
    p[i].vencimento = d.mid(8, 2) + u'/' + d.mid(5, 2) + u'/' + d.mid(0, 4);
    const QString v = leitor.FDupVDup(i).trimmed();
    if (!v.isEmpty()) {
      bool ok = false;
      // The conversion expects a point as decimal separator, so 1234.56 is read and 1234,56
      // throws. A blank value never gets here and stays 0.
      p[i].valor = v.toDouble(&ok);
      if (!ok) throw EConversao(QString::fromUtf8("O valor \"%1\" da parcela %2 do XML não é um número válido.").arg(v).arg(i + 1));
    }
    p[i].tipoDoc = tipoDocPadrao.left(2);
  }
  return p;
}

THabilitaParcelas FHabilitaParcelas(double valorParcela1, const QString& codPrazo)
{
  const bool prazo = !codPrazo.trimmed().isEmpty();
  if (valorParcela1 > 0 && !prazo) return {true, false, false};
  if (!(valorParcela1 > 0) && prazo) return {false, true, true};
  // Reached when both a first value and a term are present, or neither is; the struct's defaults
  // then leave everything enabled.
  return {};
}

TPrazoConferido FConferePrazo(TConexaoBanco* cn, const QString& texto)
{
  if (texto.trimmed().isEmpty()) return {};
  // The lookup uses the padded code, so a typed 7 finds 007, and that padded form is what the
  // caller gets back.
  const QString codigo = FZeroEsquerda(texto.trimmed(), 3);
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select First 1 CodPrazo From CondPag Where CodPrazo = :PCodPrazo"));
  q.ParamByName(QStringLiteral("PCodPrazo")).setValue(codigo);
  q.Open();
  if (q.IsEmpty()) return {{}, QString::fromUtf8("Prazo não encontrado.")};
  return {codigo, {}};
}

QString FMensagemParcelasAvulsas()
{
  return QString::fromUtf8("Código do prazo informado.\rVocê não pode informar parcelas avulsas.");
}

bool FCaractereIgnoradoNoPrazo(QChar c)
{
  const char16_t u = c.unicode();
  // Backspace, Enter and other control codes lie below 0x20, so they miss this test and are not
  // ignored.
  if (u >= 0x20 && u <= 0x7E) return !(c.isDigit() || u == u',');
  return u == u'\u00A8' || u == u'\u00B4' || u == u'\u00C7' || u == u'\u00E7';
}

TConfereParcelas FConfereParcelas(bool geraPagar, int qtdeDup, const TParcelasCTe& parcelas, const QString& codPrazo,
                                  double totalNf)
{
  TConfereParcelas r;
  const bool semPrazo = codPrazo.trimmed().isEmpty();
  const QString venc1 = parcelas[0].vencimento;
  // The term is demanded only when payables are generated and the slots offer nothing instead: no
  // dups in the CT-e and no due date in slot 1, be it empty or a bare mask.
  if (geraPagar && qtdeDup == 0 && (venc1.trimmed().isEmpty() || venc1 == u"  /  /    ") && semPrazo) {
    r.recusa = QString::fromUtf8("Prazo não pode ficar em branco.");
    r.focaPrazo = true;
    return r;
  }
  // A term replaces the loose instalments, so their sum no longer has to match. Without one, the
  // sum is tested whatever geraPagar says: 500.00 against 499.97 gives 3 and is refused.
  if (!semPrazo) return r;
  // Dups after the twelfth are in no slot, so not in the sum either.
  double soma = 0;
  for (const TParcelaCTe& p : parcelas) soma += p.valor;
  // Compared in cents: 0.02 apart still passes.
  if (std::llround(std::fabs(totalNf - soma) * 100) > 2)
    r.recusa = QString::fromUtf8("ATENÇÃO: a soma das parcelas do contas a pagar não coincide \rcom o total da nf. Favor verificar!");
  return r;
}

} // namespace parcelascte

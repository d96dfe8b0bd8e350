/*
 * Checks the texts of one prescription form against each other, the movement date and the
 * database, and brings them into their normal form. A check returns an ok result or a failure with
 * the message, the field concerned and hints on which part of the window to show. The form is
 * passed by reference to many checks: accepted texts are rewritten, refused ones are often
 * cleared, and some fields are enabled so that they can be corrected. The date-leaving methods
 * check one field against its neighbours, while FValidaReceita runs the complete sequence and
 * stops at the first failure. Its order matters, because later steps read texts that earlier ones
 * have already normalised.
 */
#include "optics/receitas/UValidaReceita.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "optics/receitas/UReceita.h"
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kValorInvalidoRec = QStringLiteral("Valor inválido para dados da receita!");
const QString kSoNumerosRec = QStringLiteral("Devem ser informados apenas valores numéricos!");

QString formatoRec(const QString& mascara, double valor) { return FFormataValor(mascara, valor).trimmed(); }

// "+##,##0.00" above 0, else "##,##0.00".
QString comSinalRec(double valor)
{
  return formatoRec(valor > 0 ? QStringLiteral("+##,##0.00") : QStringLiteral("##,##0.00"), valor);
}

// The number of a text that passed the character check; false when it does
// not convert (two commas, a lone comma).
bool converteRec(const QString& texto, double& valor)
{
  // An optional sign, then digits with at most one comma. A dot does not match, so callers whose
  // text may hold thousands separators remove them beforehand.
  static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)$"));
  if (!forma.match(texto).hasMatch()) return false;
  QString t = texto;
  if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  if (t.startsWith(QLatin1String("-."))) t.insert(1, QLatin1Char('0'));
  if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
  bool ok = false;
  valor = t.toDouble(&ok);
  return ok;
}

TResultadoReceita limpaRec(QString& texto, const QString& mensagem, const QString& campo,
                           TCaixaReceita caixa = TCaixaReceita::Aviso)
{
  // The text is the form's own field, so the user finds it empty after the message.
  texto.clear();
  return TResultadoReceita::falha(mensagem, campo, caixa);
}

// The index is the lens number used throughout: 0 far right, 1 far left, 2 near right, 3 near
// left. Adding 2 to an eye's far lens gives its near lens.
const QString kRotulosOlhoRec[] = {QStringLiteral("olho direito - longe."), QStringLiteral("olho esquerdo - longe."),
                                   QStringLiteral("olho direito - perto."), QStringLiteral("olho esquerdo - perto.")};
const QString kOlhosEntregueRec[] = {QStringLiteral("Olho direito - Longe"), QStringLiteral("Olho esquerdo - Longe"),
                                     QStringLiteral("Olho direito - Perto"), QStringLiteral("Olho esquerdo - Perto")};

// Returns a reference into the row, which lets FValidaGraus hand the field itself to FValidaGrau
// for rewriting.
QString& textoGrauRec(TLinhaLenteCampos& l, TValidaReceita::TGrau g)
{
  switch (g) {
  case TValidaReceita::TGrau::Esferico: return l.esferico;
  case TValidaReceita::TGrau::Cilindrico: return l.cilindrico;
  case TValidaReceita::TGrau::Eixo: return l.eixo;
  case TValidaReceita::TGrau::Dp: return l.dp;
  case TValidaReceita::TGrau::Ap: return l.ap;
  case TValidaReceita::TGrau::Prisma: return l.prisma;
  case TValidaReceita::TGrau::Adicao: break;
  }
  return l.adicao;
}

} // namespace

// Tells whether a text was entered, not whether its value differs from zero: "0,00" counts as a
// degree. The prism base counts too, although it is not among the TGrau values.
bool TLinhaLenteCampos::FAlgumGrau() const
{
  for (const QString* t : {&esferico, &cilindrico, &eixo, &dp, &ap, &prisma, &basePrisma, &adicao})
    if (!t->trimmed().isEmpty()) return true;
  return false;
}

// The date limits below compare with this movement date and not with the computer's clock.
TValidaReceita::TValidaReceita(TConexaoBanco* conexao, const QDate& dataMovimento)
  : m_conexao(conexao), m_movimento(dataMovimento)
{
}

QString TValidaReceita::FPrefixo(int lente)
{
  static const QString p[] = {QStringLiteral("LOD"), QStringLiteral("LOE"), QStringLiteral("POD"),
                              QStringLiteral("POE")};
  // There is no range check; lente must be 0 to 3.
  return p[lente];
}

QString TValidaReceita::FNomeCampoGrau(int lente, TGrau grau)
{
  // Indexed by the numeric value of TGrau, so the order here must follow the enumeration. Lens 1
  // with Eixo gives "LOE_Eixo".
  static const char* const nomes[] = {"_Esferico", "_Cilindrico", "_Eixo", "_Dp", "_Ap", "_Prisma", "_Adicao"};
  return FPrefixo(lente) + QLatin1String(nomes[int(grau)]);
}

QString TValidaReceita::FRotuloOlho(int lente) { return kRotulosOlhoRec[lente]; }

// ---------------------------------------------------------------- dates

bool TValidaReceita::FDataEmBranco(const QString& texto)
{
  // Only the mask's separators and blanks: no digit typed.
  for (QChar ch : texto)
    if (ch.isDigit()) return false;
  return true;
}

QDate TValidaReceita::FData(const QString& texto) const
{
  // Blank and unreadable texts both give an invalid date, so callers test isValid before
  // comparing. The text must already have the full day, month and four-digit year that FValidaData
  // writes.
  if (FDataEmBranco(texto)) return {};
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

TResultadoReceita TValidaReceita::FValidaData(QString& texto, bool habilitado, const QString& rotulo,
                                              const QString& campo) const
{
  // A disabled field passes unread, even when it is blank or holds something unreadable.
  if (!habilitado) return {};
  QDate d;
  if (!FDataEmBranco(texto)) {
    try {
      d = QDate::fromString(FCompletaData(texto).trimmed(), QStringLiteral("dd/MM/yyyy"));
    } catch (const EErro&) {
      // A text that FCompletaData rejects by exception is treated like any other unreadable date
      // instead of leaving the check as an error.
      d = QDate();
    }
  }
  if (d.isValid()) {
    // The completed form is written back, because FData later parses the text without completing
    // it.
    texto = d.toString(QStringLiteral("dd/MM/yyyy"));
    return {};
  }
  // Something was typed but is no date: the field is cleared and reported as invalid. An untouched
  // mask gets the message about a blank field instead.
  if (!FDataEmBranco(texto)) return limpaRec(texto, rotulo + QStringLiteral(" inválida!  "), campo, TCaixaReceita::Alerta);
  return TResultadoReceita::falha(rotulo + QStringLiteral(" não pode ficar em branco!"), campo, TCaixaReceita::Alerta);
}

// ---------------------------------------------------------------- degrees

TResultadoReceita TValidaReceita::FValidaNumeroSinal(QString& texto, const QString& campo)
{
  // Checks characters and sign position only; an empty text passes. A sign is accepted solely in
  // the first place, and each failure clears the text. Whether the rest forms a number is left to
  // converteRec.
  for (QChar ch : texto)
    if (!QStringLiteral("0123456789-+,").contains(ch))
      return limpaRec(texto, kSoNumerosRec, campo, TCaixaReceita::Alerta);
  for (qsizetype i = 1; i < texto.size(); ++i)
    if (texto.at(i) == u'-' || texto.at(i) == u'+') return limpaRec(texto, kValorInvalidoRec, campo, TCaixaReceita::Alerta);
  if (texto == u"+" || texto == u"-") return limpaRec(texto, kValorInvalidoRec, campo, TCaixaReceita::Alerta);
  return {};
}

TResultadoReceita TValidaReceita::FValidaNumero(QString& texto, const QString& campo)
{
  // For degrees without a plus sign. Here a wrong character or a misplaced minus leaves the text
  // in place for correction, and only a lone "-" is cleared. A leading minus passes, so that
  // FValidaGrau can answer with the message about the range.
  for (QChar ch : texto)
    if (!QStringLiteral("0123456789-,").contains(ch))
      return TResultadoReceita::falha(kSoNumerosRec, campo, TCaixaReceita::Alerta);
  for (qsizetype i = 1; i < texto.size(); ++i)
    if (texto.at(i) == u'-') return TResultadoReceita::falha(kValorInvalidoRec, campo, TCaixaReceita::Alerta);
  if (texto == u"-") return limpaRec(texto, kValorInvalidoRec, campo, TCaixaReceita::Alerta);
  return {};
}

TResultadoReceita TValidaReceita::FValidaGrau(TGrau grau, QString& texto, const QString& campo)
{
  texto = texto.trimmed();
  // A blank degree is valid and means not informed. Whether a lens needs degrees at all is decided
  // by FValidaLente.
  if (texto.isEmpty()) return {};
  // Only these three may be typed with a plus; they are also the ones shown with a plus when above
  // zero.
  const bool comSinal = grau == TGrau::Esferico || grau == TGrau::Cilindrico || grau == TGrau::Adicao;
  TResultadoReceita r = comSinal ? FValidaNumeroSinal(texto, campo) : FValidaNumero(texto, campo);
  if (!r.ok) return r;
  double v = 0;
  // A text of allowed characters that is still no number ("1,,5").
  if (!converteRec(texto, v)) return limpaRec(texto, kValorInvalidoRec, campo, TCaixaReceita::Alerta);
  // Range failures keep the typed text, unlike the failures of conversion above.
  const auto falha = [&](const char* m) { return TResultadoReceita::falha(QString::fromUtf8(m), campo); };
  switch (grau) {
  case TGrau::Esferico:
    if (v < -99.99) return falha("Esférico não pode ser menor que 99,99.");
    if (v > 99.99) return falha("Esférico não pode ser maior que 99,99.");
    // Rewritten with two decimals and sign. The limit of 99.99 keeps the result below the
    // thousands separator, a character that the next run of this check would refuse.
    texto = comSinalRec(v);
    return {};
  case TGrau::Cilindrico:
    if (v < -99.99) return falha("Cilíndrico não pode ser menor que 99,99.");
    if (v > 99.99) return falha("Cilíndrico não pode ser maior que 99,99.");
    texto = comSinalRec(v);
    return {};
  default: break;
  }
  // Indexed by TGrau like the field names. The first two stay empty because the switch has already
  // returned for them.
  static const char* const nomes[] = {"", "", "eixo", "DP", "AP", "Prisma", "Ad"};
  // Zero is accepted; only values below it are refused. The addition comes through here too, so it
  // may carry a plus but no minus.
  if (v < 0)
    return TResultadoReceita::falha(QStringLiteral("O campo ") + QLatin1String(nomes[int(grau)]) +
                                      QStringLiteral(" deve ser maior que zero."), campo);
  if (grau == TGrau::Eixo) {
    if (v > 999) return falha("Eixo não pode ser maior que 999.");
    // The axis keeps the text as typed, with no decimals added: "90" stays "90".
    return {};
  }
  if (v > 99.99)
    return TResultadoReceita::falha(QLatin1String(nomes[int(grau)]) + QStringLiteral(" não pode ser maior que 99,99."),
                                    campo);
  texto = grau == TGrau::Adicao ? comSinalRec(v) : formatoRec(QStringLiteral("##,##0.00"), v);
  return {};
}

TResultadoReceita TValidaReceita::FValidaGraus(TCamposReceita& c) const
{
  for (int l = 0; l < 4; ++l)
    for (TGrau g : {TGrau::Esferico, TGrau::Cilindrico, TGrau::Eixo, TGrau::Dp, TGrau::Ap, TGrau::Prisma, TGrau::Adicao}) {
      // Rows 2 and 3 are the near lenses. The addition is checked on the far rows only, which is
      // also where PCopiaLongePerto reads it.
      if (g == TGrau::Adicao && l >= 2) continue;
      TResultadoReceita r = FValidaGrau(g, textoGrauRec(c.lentes[l], g), FNomeCampoGrau(l, g));
      // Stops at the first failure; the degrees before it have been rewritten by then.
      if (!r.ok) return r;
    }
  return {};
}

QString TValidaReceita::FTextoGrau(TGrau grau, double valor)
{
  // The exact comparison of doubles works because FValorGrau returns this very constant for a
  // blank text, with no arithmetic in between.
  if (valor == kGrauNaoInformado) return {};
  switch (grau) {
  case TGrau::Esferico:
  case TGrau::Cilindrico:
  case TGrau::Adicao:
    return formatoRec(valor > 0 ? QStringLiteral("+###,##0.00") : QStringLiteral("###,##0.00"), valor);
  // Shown without fixed decimals, so 90 gives "90" and not "90,00".
  case TGrau::Eixo: return QString::number(valor, 'g', 15);
  default: return formatoRec(QStringLiteral("###,##0.00"), valor);
  }
}

double TValidaReceita::FValorGrau(const QString& texto)
{
  const QString t = texto.trimmed();
  // A blank text becomes the marker value and not 0, which keeps "not informed" apart from a typed
  // zero.
  if (t.isEmpty()) return kGrauNaoInformado;
  double v = 0;
  // Dots are dropped as thousands separators: "1.234,50" is read as 1234.5. Unlike the checks
  // above, a text that is no number throws here, so texts should have passed FValidaGrau before.
  if (!converteRec(QString(t).remove(QLatin1Char('.')), v))
    throw EConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
  return v;
}

QString TValidaReceita::FSomaAdicao(const QString& esferico, const QString& adicao)
{
  const auto valor = [](const QString& t) {
    double v = 0;
    // A blank spherical or addition counts as 0 in the sum, not as the marker value of FValorGrau.
    const QString s = t.trimmed().isEmpty() ? QStringLiteral("0") : QString(t.trimmed()).remove(QLatin1Char('.'));
    if (!converteRec(s, v)) throw EConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
    return v;
  };
  double esf = 0;
  // The spherical is formatted and read back, so it is rounded to two decimals before the addition
  // is added. With "-1,00" and "+2,50" the sum is 1.5 and gets the mask with the plus sign.
  converteRec(formatoRec(QStringLiteral("##,##0.00"), valor(esferico)).remove(QLatin1Char('.')), esf);
  return comSinalRec(esf + valor(adicao));
}

void TValidaReceita::PCopiaLongePerto(TCamposReceita& c, int olho)
{
  TLinhaLenteCampos& longe = c.lentes[olho];
  TLinhaLenteCampos& perto = c.lentes[olho + 2];
  // The near spherical is overwritten in every case; with both far texts blank it becomes a
  // formatted zero. As the sum is the first assignment, a text that makes it throw leaves the near
  // row untouched.
  perto.esferico = FSomaAdicao(longe.esferico, longe.adicao);
  // The other fields are copied only when filled, so a blank far field does not erase what the
  // near row already has.
  for (auto campo : {&TLinhaLenteCampos::cilindrico, &TLinhaLenteCampos::eixo, &TLinhaLenteCampos::dp,
                     &TLinhaLenteCampos::ap, &TLinhaLenteCampos::prisma, &TLinhaLenteCampos::basePrisma})
    if (!(longe.*campo).trimmed().isEmpty()) perto.*campo = longe.*campo;
}

// ---------------------------------------------------------------- lens rows

bool TValidaReceita::FReceitaObrigatoria(const QString& textoProduto) const
{
  return TItensReceita::FReceitaObrigatoria(m_conexao, TReceita::FCodigoDoTexto(textoProduto));
}

bool TValidaReceita::FCalculaAdicao() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(" SELECT RECEITACALCULAADICIONAL FROM PARAFAT "));
  q.Open();
  // A table without rows counts as switched off.
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == u"S";
}

TResultadoReceita TValidaReceita::FValidaLente(const TCamposReceita& c, int lente, bool mostra) const
{
  const TLinhaLenteCampos& l = c.lentes[lente];
  const QString produto = l.produto.trimmed();
  // While the prescription is awaited, neither a product nor degrees are demanded of any row.
  if (c.aguardando) return {};
  // A balance lens needs a product but no degrees, so with a product it is complete.
  if (!produto.isEmpty() && l.equilibrio) return {};
  if (!produto.isEmpty() && !FReceitaObrigatoria(produto)) return {};
  TResultadoReceita r;
  // What remains is either a row without product, which fails if it is marked as balance or has
  // any degree, or a product that needs a prescription, which fails without degrees. A wholly
  // empty row passes.
  if (produto.isEmpty()) {
    if (l.equilibrio)
      r = TResultadoReceita::falha(QStringLiteral("Informe um produto para a lente de equilíbrio do ") +
                                     FRotuloOlho(lente), FPrefixo(lente) + QStringLiteral("_Produto"));
    else if (l.FAlgumGrau())
      r = TResultadoReceita::falha(QStringLiteral("Informe um produto para os graus informados para o ") +
                                     FRotuloOlho(lente), FPrefixo(lente) + QStringLiteral("_Produto"));
  } else if (!l.FAlgumGrau()) {
    r = TResultadoReceita::falha(QStringLiteral("Informe os graus para o produto referente ao ") + FRotuloOlho(lente),
                                 FNomeCampoGrau(lente, TGrau::Esferico));
  }
  // FValidaStatusEntregue passes false: it needs only the verdict and reports a message of its
  // own. The result stays a failure with its field name.
  if (!r.ok && !mostra) r.mensagem.clear();
  return r;
}

TResultadoReceita TValidaReceita::FValidaBifocal(const TCamposReceita& c) const
{
  if (!c.bifocal) return {};
  for (int olho = 0; olho < 2; ++olho) {
    const QString longe = c.lentes[olho].produto.trimmed(), perto = c.lentes[olho + 2].produto.trimmed();
    // Both blank also passes, so an eye may be left out. Two different products fail just like a
    // missing one; PMoveUnidades relies on this equality when it takes a bifocal's units through
    // the far text alone.
    if (longe == perto) continue;
    // The field named is the near one if that is blank, otherwise the far one.
    return TResultadoReceita::falha(
      QStringLiteral("Marcando a opção Bifocal/Multifocal é obrigatório o preenchimento do produto para Longe e para "
                     "Perto do mesmo olho."),
      FPrefixo(perto.isEmpty() ? olho + 2 : olho) + QStringLiteral("_Produto"));
  }
  return {};
}

// ---------------------------------------------------------------- status

TResultadoReceita TValidaReceita::FValidaStatus(const TCamposReceita& c) const
{
  // A blank status is an error only when the user is able to change the field.
  if (!c.statusHabilitado || !c.status.trimmed().isEmpty()) return {};
  TResultadoReceita r = TResultadoReceita::falha(QStringLiteral("O campo status da receita não pode ficar em branco."),
                                                 QStringLiteral("MostraStatusReceita"));
  // Set here directly, which is why FValidaReceita calls this check without its `consulta`
  // wrapper.
  r.mostraConsulta = true;
  r.abreLista = true;
  return r;
}

TResultadoReceita TValidaReceita::FStatusHabilitado(const TCamposReceita& c) const
{
  if (c.status.trimmed().isEmpty()) return {};
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("select Desabilitado from StatusReceita where Codigo = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(c.status.trimmed());
  q.Open();
  // Only a stored 1 refuses the status. A code that is not in the table passes, as does a null
  // flag; IsEmpty is tested first so that no field is read without a row.
  if (q.IsEmpty() || q.Fields(0).IsNull() || q.Fields(0).AsInteger() != 1) return {};
  TResultadoReceita r = TResultadoReceita::falha(
    QStringLiteral("Status da receita desabilitado. Favor escolher outro status."), QStringLiteral("MostraStatusReceita"));
  r.abreLista = true;
  return r;
}

TResultadoReceita TValidaReceita::FValidaStatusEntregue(TCamposReceita& c, const QString& statusLinhaAtual) const
{
  // "04" is the code the messages below call "Entregue"; every other status passes at once.
  if (c.status.trimmed() != u"04") return {};
  if (c.aguardando) {
    // The status goes back to that of the current row, or to the initial one if the row has none,
    // so the form does not keep a value that was just refused.
    c.status = statusLinhaAtual.isEmpty() ? c.statusInicial : statusLinhaAtual;
    return TResultadoReceita::falha(
      QStringLiteral("O status da receita não pode ser alterado para \"Entregue\" pois a mesma está \"Aguardando "
                     "Receita\"."),
      QStringLiteral("MostraStatusReceita"));
  }
  for (int l = 0; l < 4; ++l) {
    const QString produto = c.lentes[l].produto.trimmed();
    // Products that need no prescription do not hold up delivery, and neither do empty rows.
    if (produto.isEmpty() || !FReceitaObrigatoria(produto)) continue;
    if (FValidaLente(c, l, false).ok) continue;
    TResultadoReceita r = TResultadoReceita::falha(
      QStringLiteral("O status da receita não pode ser alterado para \"Entregue\". Informe a receita par o produto \"") +
        kOlhosEntregueRec[l] + QStringLiteral("\"."),
      FPrefixo(l) + QStringLiteral("_Produto"));
    // Marks the failure as one of the degrees, so the `consulta` wrapper in FValidaReceita leaves
    // its own flag off.
    r.mostraGraus = true;
    return r;
  }
  return {};
}

TResultadoReceita TValidaReceita::FValidaSaidaLaboratorio(TCamposReceita& c, bool comEnter) const
{
  const QString campo = QStringLiteral("DataSaidaLab");
  if (!FDataEmBranco(c.dataSaidaLab)) {
    QDate d;
    try {
      d = QDate::fromString(FCompletaData(c.dataSaidaLab).trimmed(), QStringLiteral("dd/MM/yyyy"));
    } catch (const EErro&) {
      d = QDate();
    }
    if (!d.isValid()) return limpaRec(c.dataSaidaLab, QStringLiteral("Data inválida."), campo);
    c.dataSaidaLab = d.toString(QStringLiteral("dd/MM/yyyy"));
    // The limit by the movement date applies only when comEnter is set. FValidaReceita passes
    // false, so the complete check does not refuse a later date here.
    if (comEnter && d > m_movimento)
      return limpaRec(c.dataSaidaLab,
                      QStringLiteral("A data de saída do laboratório não pode ser maior que a data do movimento."), campo);
    return {};
  }
  // A blank date is an error only with status "03". The field is enabled along with the message,
  // since the user could not fill it in otherwise.
  if (c.status.trimmed() == u"03") {
    c.dataSaidaHabilitada = true;
    return TResultadoReceita::falha(QStringLiteral("Data de saída do laboratório não pode ficar em branco."), campo);
  }
  return {};
}

TResultadoReceita TValidaReceita::FValidaEntregaReceita(TCamposReceita& c) const
{
  const QString campo = QStringLiteral("DataEntregaReceita");
  // Nothing to check when the field is disabled and blank. A disabled field that holds a date
  // still goes on to the comparison with the movement date.
  if (!c.dataEntregaHabilitada && FDataEmBranco(c.dataEntrega)) return {};
  TResultadoReceita r = FValidaData(c.dataEntrega, c.dataEntregaHabilitada, QStringLiteral("Data de entrega da receita"), campo);
  if (!r.ok) return r;
  const QDate d = FData(c.dataEntrega);
  if (d.isValid() && d > m_movimento) {
    // The refused date stays in the form, and the field is enabled for correcting it.
    c.dataEntregaHabilitada = true;
    return TResultadoReceita::falha(
      QStringLiteral("A data de entrega da receita não pode ser maior que a data do movimento."), campo);
  }
  return {};
}

TResultadoReceita TValidaReceita::FValidaPrevisaoEntrega(TCamposReceita& c, const QList<TDatasLinhaReceita>& linhas) const
{
  if (c.aguardando) return {};
  const QDate prevista = FData(c.dataPrevista);
  // A blank date is no error here; FValidaData deals with that before.
  if (!prevista.isValid()) return {};
  const QString campo = QStringLiteral("DataPrevistaEntrega");
  for (const TDatasLinhaReceita& l : linhas) {
    // The expected date must not precede the prescription date or the laboratory date of any row.
    // Equal days pass, and a row's missing date sets no limit.
    if (l.dataReceita.isValid() && prevista < l.dataReceita)
      return limpaRec(c.dataPrevista, QStringLiteral("A data prevista para entrega não pode ser menor que a data da receita."),
                      campo);
    if (l.dataProgLab.isValid() && prevista < l.dataProgLab)
      return limpaRec(c.dataPrevista,
                      QStringLiteral("A data prevista para entrega não pode ser menor que a data programada do laboratório."),
                      campo);
  }
  return {};
}

// ---------------------------------------------------------------- people

TResultadoReceita TValidaReceita::FValidaCliente(TCamposReceita& c) const
{
  // Looks the client up and fills in the name. On each failure code and name are both empty, so
  // the form never shows a name beside a refused code.
  const QString campo = QStringLiteral("CodCliente");
  if (c.codCliente.trimmed().isEmpty()) {
    c.nomeCliente.clear();
    return TResultadoReceita::falha(QStringLiteral("Cliente não pode ficar em branco."), campo);
  }
  // The code is padded to the eight digits used in the search: "123" becomes "00000123". A longer
  // code is not shortened and simply finds no row.
  c.codCliente = c.codCliente.trimmed().rightJustified(8, QLatin1Char('0'));
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select CodCliente, Nome, Ativo,Dt_ValCad, CliBloqueado from Cliente Where CodCliente = :CodCliente"));
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(c.codCliente);
  q.Open();
  // An inactive client gets the same message as one that does not exist.
  if (q.IsEmpty() || q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == u"N") {
    c.codCliente.clear();
    c.nomeCliente.clear();
    return TResultadoReceita::falha(QStringLiteral("Cliente não cadastrado."), campo);
  }
  c.nomeCliente = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
  const TCampo& validade = q.FieldByName(QStringLiteral("DT_VALCAD"));
  // Without a renewal date the registration does not expire.
  if (validade.IsNull()) return {};
  const QDate d = validade.AsDateTime().date();
  // The renewal date must lie after the movement date; on the day itself the client already counts
  // as expired.
  if (d > m_movimento) return {};
  c.codCliente.clear();
  c.nomeCliente.clear();
  return TResultadoReceita::falha(QStringLiteral("Data da renovação do cliente vencida em ") +
                                    d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!\r") +
                                    QStringLiteral("Para realizar vendas para este cliente, atualize o campo \"Renovar em\" "
                                                   "do cadastro de clientes."),
                                  campo);
}

TResultadoReceita TValidaReceita::FValidaMedico(TCamposReceita& c) const
{
  const QString campo = QStringLiteral("CodMedico");
  if (c.codMedico.trimmed().isEmpty()) {
    c.nomeMedico.clear();
    return TResultadoReceita::falha(QStringLiteral("O campo médico não pode ficar em branco."), campo);
  }
  c.codMedico = c.codMedico.trimmed().rightJustified(8, QLatin1Char('0'));
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("select Nome from Medico Where Medico.Codigo = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(c.codMedico);
  q.Open();
  // A row with a blank name is treated like a missing one. The name is assigned before the test,
  // so it is already empty on failure.
  c.nomeMedico = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  if (!c.nomeMedico.isEmpty()) return {};
  c.codMedico.clear();
  return TResultadoReceita::falha(QStringLiteral("Médico não cadastrado."), campo);
}

TResultadoReceita TValidaReceita::FValidaItemLista(const TCamposReceita& c, int lente) const
{
  const QString texto = c.lentes[lente].produto;
  // An exact comparison without trimming: the text must be identical to an item of the list, or
  // empty.
  if (texto.isEmpty() || c.itensLista.contains(texto)) return {};
  TResultadoReceita r =
    TResultadoReceita::falha(QStringLiteral("Selecione um item da lista."), FPrefixo(lente) + QStringLiteral("_Produto"));
  r.abreLista = true;
  return r;
}

bool TValidaReceita::FSemGraus(const TCamposReceita& c) const
{
  // Degrees in a row without product do not count.
  for (const TLinhaLenteCampos& l : c.lentes)
    if (!l.produto.trimmed().isEmpty() && l.FAlgumGrau()) return false;
  return true;
}

// ---------------------------------------------------------------- leaving dates

TResultadoReceita TValidaReceita::FSaiDataReceita(TCamposReceita& c) const
{
  const QString campo = QStringLiteral("DataReceita");
  TResultadoReceita r = FValidaData(c.dataReceita, c.dataReceitaHabilitada, QStringLiteral("Data da receita"), campo);
  // The result is returned for both reasons: a failed date check is reported even while the
  // prescription is awaited, but the comparisons below are then skipped.
  if (!r.ok || c.aguardando) return r;
  const QDate d = FData(c.dataReceita), prevista = FData(c.dataPrevista);
  if (!d.isValid()) return {};
  // The prescription date may equal the expected delivery or the movement date, but not exceed
  // either. Each failure clears the field.
  if (prevista.isValid() && d > prevista)
    return limpaRec(c.dataReceita, QStringLiteral("A data da receita não pode ser maior que a data de previsão de entrega."),
                    campo);
  if (d > m_movimento)
    return limpaRec(c.dataReceita, QStringLiteral("A data da receita não pode ser maior que a data do movimento."), campo);
  return {};
}

TResultadoReceita TValidaReceita::FSaiDataPrevista(TCamposReceita& c, bool incluindo,
                                                   const QList<TDatasLinhaReceita>& linhas) const
{
  const QString campo = QStringLiteral("DataPrevistaEntrega");
  TResultadoReceita r = FValidaData(c.dataPrevista, c.dataPrevistaHabilitada, QStringLiteral("Data prevista para entrega"), campo);
  if (!r.ok) return r;
  const QDate prevista = FData(c.dataPrevista);
  // Applies only to a new prescription, because the expected day of a stored one may well have
  // passed. The text is kept for correction, whereas FValidaPrevisaoEntrega clears it.
  if (incluindo && prevista.isValid() && prevista < m_movimento)
    return TResultadoReceita::falha(
      QStringLiteral("A data prevista para entrega não pode ser menor que a data do movimento."), campo);
  r = FValidaPrevisaoEntrega(c, linhas);
  if (!r.ok) return r;
  // The laboratory date is proposed as the day before the expected delivery, but only into a blank
  // field, so a date the user entered is not replaced.
  if (FDataEmBranco(c.dataProgLab) && prevista.isValid())
    c.dataProgLab = prevista.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
  return {};
}

TResultadoReceita TValidaReceita::FSaiDataProgramada(TCamposReceita& c) const
{
  const QString campo = QStringLiteral("DataProgLaboratorio");
  TResultadoReceita r = FValidaData(c.dataProgLab, c.dataProgLabHabilitada, QStringLiteral("Data programada"), campo);
  if (!r.ok || c.aguardando || !c.dataProgLabHabilitada) return r;
  const QDate d = FData(c.dataProgLab), prevista = FData(c.dataPrevista);
  if (!d.isValid()) return {};
  // The scheduled day must lie between the movement date and the expected delivery, both included.
  // If no delivery date is known, only the lower limit holds.
  if (prevista.isValid() && d > prevista)
    return limpaRec(c.dataProgLab,
                    QStringLiteral("A data programada do laboratório não pode ser maior que a data de previsão de entrega."),
                    campo);
  if (d < m_movimento)
    return limpaRec(c.dataProgLab, QStringLiteral("A data programada do laboratório não pode ser menor que a data do movimento."),
                    campo);
  return {};
}

// ---------------------------------------------------------------- the whole check

TResultadoReceita TValidaReceita::FValidaReceita(TCamposReceita& c, bool alterando,
                                                 const QList<TDatasLinhaReceita>& linhas,
                                                 const QString& statusLinhaAtual, const TDisponivel& disponivel) const
{
  (void)linhas;
  TResultadoReceita r;
  const auto consulta = [](TResultadoReceita x) {
    // Adds the hint for the general fields to a failure, unless the check has already pointed to
    // the degrees. Successful results pass unchanged.
    if (!x.ok && !x.mostraGraus) x.mostraConsulta = true;
    return x;
  };
  // 1-2: the expected delivery.
  if (!(c.aguardando && FDataEmBranco(c.dataPrevista))) {
    // While awaiting, a date may be left blank, but one that was typed must still be readable. The
    // prescription and laboratory dates below follow the same rule.
    r = FValidaData(c.dataPrevista, c.dataPrevistaHabilitada, QStringLiteral("Data prevista entrega"),
                    QStringLiteral("DataPrevistaEntrega"));
    if (!r.ok) return r;
  }
  // Read only after FValidaData has completed the text. It stays invalid for a blank date, and the
  // comparisons below then drop out.
  const QDate prevista = FData(c.dataPrevista);
  // Skipped when altering, so that a prescription can still be recorded after its expected day has
  // passed.
  if (!c.aguardando && !alterando && prevista.isValid() && prevista < m_movimento)
    return TResultadoReceita::falha(QStringLiteral("A data prevista para entrega não pode ser menor que a data do movimento."),
                                    QStringLiteral("DataPrevistaEntrega"));
  // 3-5: the prescription date.
  if (!(c.aguardando && FDataEmBranco(c.dataReceita))) {
    r = FValidaData(c.dataReceita, c.dataReceitaHabilitada, QStringLiteral("Data da receita"), QStringLiteral("DataReceita"));
    if (!r.ok) return consulta(r);
  }
  const QDate dataReceita = FData(c.dataReceita);
  if (!c.aguardando && dataReceita.isValid() && prevista.isValid() && dataReceita > prevista)
    return consulta(limpaRec(c.dataReceita,
                             QStringLiteral("A data da receita não pode ser maior que a data de previsão de entrega."),
                             QStringLiteral("DataReceita")));
  // Unlike the comparison with the delivery date, this one also holds while the prescription is
  // awaited.
  if (dataReceita.isValid() && dataReceita > m_movimento)
    return consulta(limpaRec(c.dataReceita, QStringLiteral("A data da receita não pode ser maior que a data do movimento."),
                             QStringLiteral("DataReceita")));
  // 6: delivered.
  if (c.status.trimmed() == u"04") {
    r = FValidaEntregaReceita(c);
    if (!r.ok) return consulta(r);
  }
  // 7: the scheduled laboratory date.
  if (!(c.aguardando && FDataEmBranco(c.dataProgLab))) {
    r = FValidaData(c.dataProgLab, c.dataProgLabHabilitada, QStringLiteral("Data programada"),
                    QStringLiteral("DataProgLaboratorio"));
    if (!r.ok) return consulta(r);
    const QDate prog = FData(c.dataProgLab);
    // A disabled laboratory date is not compared, so an older stored one does not prevent
    // recording.
    if (c.dataProgLabHabilitada && prog.isValid()) {
      if (prevista.isValid() && prog > prevista)
        return consulta(limpaRec(
          c.dataProgLab, QStringLiteral("A data programada do laboratório não pode ser maior que a data de previsão de entrega."),
          QStringLiteral("DataProgLaboratorio")));
      if (prog < m_movimento)
        return consulta(limpaRec(c.dataProgLab,
                                 QStringLiteral("A data programada do laboratório não pode ser menor que a data do movimento."),
                                 QStringLiteral("DataProgLaboratorio")));
    }
  }
  // 8-9
  for (const auto& passo : std::initializer_list<std::function<TResultadoReceita()>>{
         [&] { TResultadoReceita x = FValidaBifocal(c); x.mostraGraus = !x.ok; return x; },
         [&] { return consulta(FStatusHabilitado(c)); },
         [&] { return consulta(FValidaSaidaLaboratorio(c, false)); },
         [&] { return FValidaStatus(c); },
         [&] { return consulta(FValidaStatusEntregue(c, statusLinhaAtual)); },
         [&] { return consulta(FValidaCliente(c)); },
         [&] {
           // An awaited prescription may have no doctor yet, but a code that was entered is still
           // looked up.
           if (c.aguardando && c.codMedico.trimmed().isEmpty()) return TResultadoReceita();
           return consulta(FValidaMedico(c));
         }}) {
    // The steps run in the order written and end at the first failure, so changes that later steps
    // make to the form, such as clearing the client, do not take place.
    r = passo();
    if (!r.ok) return r;
  }
  // 10-11: the lens rows.
  const auto graus = [](TResultadoReceita x) {
    // The counterpart of `consulta` for the lens rows: a failure points to the degrees unless it
    // already points to the general fields.
    if (!x.ok && !x.mostraConsulta) x.mostraGraus = true;
    return x;
  };
  for (int l = 0; l < 4; ++l)
    if (!(r = graus(FValidaItemLista(c, l))).ok) return r;
  // The degrees are checked before FValidaLente, which only asks whether a text is present and
  // would accept an unreadable one.
  if (!(r = graus(FValidaGraus(c))).ok) return r;
  for (int l = 0; l < 4; ++l)
    if (!(r = graus(FValidaLente(c, l, true))).ok) return r;
  // The delivered status is checked once more, now with degree texts that FValidaGraus has
  // accepted.
  if (!(r = consulta(FValidaStatusEntregue(c, statusLinhaAtual))).ok) return r;
  // 12: the free units.
  if (disponivel)
    for (int l = 0; l < 4; ++l) {
      // The caller's function is optional and is asked once for each filled lens. It has to count
      // all uses of the text in the form itself, as FDisponivelInclusao does, since nothing is
      // added up here.
      if (c.lentes[l].produto.trimmed().isEmpty()) continue;
      if (!(r = disponivel(c.lentes[l].produto)).ok) {
        r.mostraGraus = true;
        return r;
      }
    }
  // 13
  bool algum = false;
  for (const TLinhaLenteCampos& l : c.lentes) algum = algum || !l.produto.trimmed().isEmpty();
  // Normally rows with degrees but no product have failed in FValidaLente by now, so this catches
  // a form without any lens. An awaited prescription, which FValidaLente lets pass, must have a
  // product too.
  if (!algum) {
    r = TResultadoReceita::falha(QStringLiteral("Informe um produto para esta receita."), QStringLiteral("LOD_Produto"));
    r.mostraGraus = true;
    return r;
  }
  // 14
  if (c.aguardando && !FSemGraus(c) && (FDataEmBranco(c.dataReceita) || c.codMedico.trimmed().isEmpty())) {
    // Degrees next to a product mean that the prescription has arrived. The mark is removed and
    // the check fails once; on the next run the date, if its field is enabled, and the doctor are
    // mandatory. If both were already filled in, the prescription passes and stays marked as
    // awaited.
    c.aguardando = false;
    r = TResultadoReceita::falha(
      QStringLiteral("Foi informado grau para um ou mais produtos desta receita. O parâmetro 'Aguardando receita' será "
                     "desmarcado e o médico e a data da receita deverão ser informados."),
      QStringLiteral("DataReceita"));
    r.mostraConsulta = true;
    return r;
  }
  return {};
}

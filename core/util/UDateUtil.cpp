/*
 * Completes partly typed dates and checks date fields, alone or as a period, for edits in
 * dd/mm/yyyy form. The parts are read by position, so the text must keep the layout of the mask. A
 * failed check throws EErro with the field's name in the message, and FValidaPeriodo runs
 * FValidaData on both texts before it converts them for the comparison.
 */
#include "core/util/UDateUtil.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"

namespace {

const QString kMascaraVazia = QStringLiteral("  /  /    ");

// Gives 0 for a part that is blank, not a number or beyond the end of the text. FCompletaDataBase
// takes 0 as "use the base date", so a typed 00 is replaced too.
int parte(const QString& texto, int inicio, int tamanho)
{
  bool ok = false;
  const int v = aparaTexto(texto.mid(inicio, tamanho)).toInt(&ok);
  return ok ? v : 0;
}

// The field name as messages begin with it: first letter as given, the rest
// in lower case.
QString nomeInicial(const QString& nome) { return nome.left(1) + win1252::minusculas(nome.mid(1)); }

QDate dataDe(const QString& texto) { return conv::textoParaDataHora(texto).date(); }

} // namespace

QString TDateUtil::FCompletaData(const QString& texto) { return FCompletaDataBase(texto, QDate::currentDate()); }

QString TDateUtil::FCompletaDataBase(const QString& texto, const QDate& base)
{
  int dia = parte(texto, 0, 2);
  int mes = parte(texto, 3, 2);
  int ano = parte(texto, 6, 4);
  if (dia == 0) dia = base.day();
  if (mes == 0) mes = base.month();
  if (ano == 0) ano = base.year();
  // 60 becomes 2060, 61 becomes 1961 and 250 becomes 1250; years from 1000 up stay as typed.
  if (ano < 100) ano += ano < 61 ? 2000 : 1900;
  else if (ano < 1000) ano += 1000;
  const QString r = QString::number(dia).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/')
                  + QString::number(mes).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/')
                  + QString::number(ano).rightJustified(4, QLatin1Char('0'));
  // The parts are not range-checked one by one, so 31/02/2024 gets this far and is refused here.
  if (!QDate::fromString(r, QStringLiteral("dd/MM/yyyy")).isValid()) return {};
  return r;
}

QString TDateUtil::FNomeMes(int mes) { return TFuncoesTexto::FNomeMes(mes); }

bool TDateUtil::FValidaData(const QString& data, const QString& nomeCampo)
{
  try {
    conv::textoParaDataHora(data);
    return true;
  } catch (const EConversao&) {
    // The comparison is exact: this message needs the mask's own spacing of two, two and four
    // blanks around the slashes.
    if (data == kMascaraVazia) throw EErro(nomeInicial(nomeCampo) + QStringLiteral(" não pode ficar em branco."));
    throw EErro(nomeInicial(nomeCampo) + QStringLiteral(" inválida.  "));
  }
}

bool TDateUtil::FValidaPeriodo(const QString& inicio, const QString& fim, const QString& nomeInicio,
                               const QString& nomeFim, const QString& lado, bool igualPermitido)
{
  FValidaData(inicio, nomeInicio);
  FValidaData(fim, nomeFim);
  const QDate di = dataDe(inicio);
  const QDate df = dataDe(fim);
  const bool emOrdem = igualPermitido ? di <= df : di < df;
  if (emOrdem) return true;
  if (lado == QLatin1String("Ini")) {
    const QString meio = igualPermitido ? QStringLiteral(" não pode ser maior que ") : QStringLiteral(" deve ser menor que ");
    throw EErro(nomeInicial(nomeInicio) + meio + win1252::minusculas(nomeFim) + QLatin1Char('.'));
  }
  if (lado == QLatin1String("Fim")) {
    const QString meio = igualPermitido ? QStringLiteral(" não pode ser menor que ") : QStringLiteral(" deve ser maior que ");
    throw EErro(nomeInicial(nomeFim) + meio + win1252::minusculas(nomeInicio) + QLatin1Char('.'));
  }
  return true;
}

/*
 * Holds the editing rules for the twelve loose instalments of an entry. FLinhasDoBuffer copies the
 * shared buffer into rows, the checks and the compaction work on those rows, and PGravaBuffer
 * copies them back. A check reports one problem per call, and some clear the offending field
 * before returning, so the caller has to repeat the call to find the next one. Row indexes count
 * from zero, while the messages count from one. The database is only read, for the default type
 * and the list of types.
 */
#include "purchasing/entry/UParcelasPagarMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/datas/UDatas.h"
#include <QRegularExpression>

namespace entmat {

namespace {

constexpr int kLinhasParcelas = TParcelasEntMat::Quantidade;
// Rows whose types OK looks up in TIPODOC.
constexpr int kLinhasTipoConferido = 6;

bool parcelaComVenc(const TLinhaParcela& l) { return !TParcelasPagarMateriais::FVencEmBranco(l.Venc); }

} // namespace

bool TParcelasPagarMateriais::FVencEmBranco(const QString& texto)
{
  // The underscore is accepted as well, so an unfilled mask such as __/__/____ is blank just like
  // one made of spaces.
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

QDate TParcelasPagarMateriais::FDataVenc(const QString& texto)
{
  // Day and month may have one digit, but the year needs four. The pattern does not judge the
  // calendar: 31/02/2024 matches and then yields an invalid QDate, which callers must test for.
  static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

TLinhasParcelas TParcelasPagarMateriais::FLinhasDoBuffer(const TParcelasEntMat& buffer)
{
  TLinhasParcelas r;
  for (int i = 0; i < kLinhasParcelas; ++i) r[i] = {buffer.Venc[i], buffer.Vlr[i], buffer.TipoDocto[i]};
  return r;
}

void TParcelasPagarMateriais::PGravaBuffer(const TLinhasParcelas& linhas, TParcelasEntMat& buffer)
{
  for (int i = 0; i < kLinhasParcelas; ++i) {
    buffer.Venc[i] = linhas[i].Venc;
    buffer.Vlr[i] = linhas[i].Vlr;
    // Types are cut to the two characters the buffer allows; dates and values go back unchanged.
    buffer.TipoDocto[i] = linhas[i].Tipo.left(2);
  }
}

// Searches from the end, so gaps between filled rows do not matter. Any one of date, value or type
// makes a row count as filled; -1 means none does, and passed as `ate` to FValidaDatas it leaves
// nothing to check.
int TParcelasPagarMateriais::FUltimaPreenchida(const TLinhasParcelas& linhas)
{
  for (int i = kLinhasParcelas - 1; i >= 0; --i)
    if (parcelaComVenc(linhas[i]) || linhas[i].Vlr != 0 || !linhas[i].Tipo.trimmed().isEmpty()) return i;
  return -1;
}

TDataParcela TParcelasPagarMateriais::FValidaDataParcela(const QString& texto, const QDate& emissao)
{
  TDataParcela r;
  r.texto = texto;
  if (FVencEmBranco(texto)) return r;
  try {
    r.texto = FCompletaData(texto);
  } catch (const EConversao&) {
    // Text that cannot be completed is kept as typed, and the parse below decides whether it is a
    // date.
    r.texto = texto;
  }
  const QDate venc = FDataVenc(r.texto);
  if (!venc.isValid()) {
    r.valida = false;
    r.mensagem = QString::fromUtf8("Data inválida.");
    return r;
  }
  // A due date on the day of issue passes. An earlier one is wiped and explained by the message,
  // unlike an unreadable date, which keeps its text and is marked invalid. Without a valid issue
  // date the comparison is skipped.
  if (emissao.isValid() && emissao > venc) {
    r.mensagem = QString::fromUtf8("Data de vencimento não pode ser menor que data de emissão da NF.");
    r.texto.clear();
  }
  return r;
}

std::optional<TAvisoParcela> TParcelasPagarMateriais::FValidaDatas(TLinhasParcelas& linhas, int ate)
{
  const int n = std::min(ate, kLinhasParcelas - 1);
  // Date and type together identify an instalment, so two rows may share a due date if their types
  // differ.
  const auto chave = [&](int i) { return linhas[i].Venc + linhas[i].Tipo.trimmed(); };
  for (int r = 0; r <= n; ++r)
    for (int i = r + 1; i <= n; ++i) {
      if (!parcelaComVenc(linhas[i])) continue;
      TAvisoParcela aviso;
      aviso.linha = i;
      if (chave(r) == chave(i)) {
        aviso.mensagem = QString::fromUtf8("O vencimento e o tipo de documento da %1ª parcela estão iguais ao da %2ª.")
                           .arg(i + 1)
                           .arg(r + 1);
      } else {
        const QDate dr = FDataVenc(linhas[r].Venc);
        const QDate di = FDataVenc(linhas[i].Venc);
        // The earlier row may have no date, for instance after a previous call cleared it, and
        // then there is no order to test. With 10/05/2024 in row 1 and 10/04/2024 in row 2, the
        // second is refused.
        if (!parcelaComVenc(linhas[r]) || !dr.isValid() || !di.isValid() || dr <= di) continue;
        aviso.mensagem = QString::fromUtf8("A %1ª data não pode ser inferior às anteriores.").arg(i + 1);
      }
      // The later row of the pair loses its date, so the next call no longer stops at the same
      // conflict.
      linhas[i].Venc.clear();
      return aviso;
    }
  return std::nullopt;
}

int TParcelasPagarMateriais::FLinhaSemVencimento(const TLinhasParcelas& linhas, int desde)
{
  // Starting at `desde` lets the caller go on past a row already dealt with; a negative start is
  // taken as the first row.
  for (int i = std::max(desde, 0); i < kLinhasParcelas; ++i)
    if (!parcelaComVenc(linhas[i]) && linhas[i].Vlr != 0) return i;
  return -1;
}

QString TParcelasPagarMateriais::FPerguntaSemVencimento(int linha)
{
  return QStringLiteral("A %1ª").arg(linha + 1) +
         QString::fromUtf8(" parcela não poderá ser gravada a menos que seja informada sua data de vencimento.\r"
                           "Deseja informá-la agora?");
}

void TParcelasPagarMateriais::PDescartaLinha(TLinhaParcela& linha) { linha = TLinhaParcela{}; }

std::optional<TAvisoParcela> TParcelasPagarMateriais::FValorZerado(const TLinhasParcelas& linhas)
{
  for (int i = 0; i < kLinhasParcelas; ++i) {
    const TLinhaParcela& l = linhas[i];
    // A type alone, even without a date, is enough to demand a value. Rows with neither are
    // skipped.
    if (!parcelaComVenc(l) && l.Tipo.trimmed().isEmpty()) continue;
    if (l.Vlr != 0) continue;
    return TAvisoParcela{i, TAvisoParcela::Campo::Vlr,
                         QString::fromUtf8("Informando o vencimento e/ou tipo documento. Valor da parcela não pode ser zero.")};
  }
  return std::nullopt;
}

void TParcelasPagarMateriais::POrganizaParcelas(TLinhasParcelas& linhas)
{
  // Moves filled rows up over empty ones and keeps their order. Each pass lifts a row by at most
  // one place, hence the repetition: with rows 1 and 4 filled, row 4 reaches place 3 in the first
  // pass and place 2 in the second. A row holding only a type counts as empty and is overwritten
  // by the one below.
  for (int passo = 0; passo < kLinhasParcelas; ++passo)
    for (int k = 0; k < kLinhasParcelas - 1; ++k)
      if (!parcelaComVenc(linhas[k]) && linhas[k].Vlr == 0) {
        linhas[k] = linhas[k + 1];
        linhas[k + 1] = TLinhaParcela{};
      }
}

std::optional<TAvisoParcela> TParcelasPagarMateriais::FValidaTipos(TLinhasParcelas& linhas, const QSet<QString>& tipos)
{
  for (int i = 0; i < kLinhasParcelas; ++i)
    if (parcelaComVenc(linhas[i]) && linhas[i].Vlr != 0 && linhas[i].Tipo.trimmed().isEmpty())
      return TAvisoParcela{i, TAvisoParcela::Campo::Tipo, QString::fromUtf8("Tipo de documento não pode ficar em branco.")};
  for (int i = 0; i < kLinhasTipoConferido; ++i) {
    // Compared trimmed, so `tipos` must hold trimmed codes, as FTiposDocumento returns them.
    const QString tipo = linhas[i].Tipo.trimmed();
    if (tipo.isEmpty() || tipos.contains(tipo)) continue;
    linhas[i].Tipo.clear();
    return TAvisoParcela{i, TAvisoParcela::Campo::Tipo, QString::fromUtf8("Tipo de documento para NF não encontrado.")};
  }
  // Runs only once every check has passed: a leftover type on a row without date and value is
  // dropped, but an unknown one has already been refused above.
  for (int i = 0; i < kLinhasTipoConferido; ++i)
    if (!parcelaComVenc(linhas[i]) && linhas[i].Vlr == 0) linhas[i].Tipo.clear();
  return std::nullopt;
}

QString TParcelasPagarMateriais::FTipoDocPadrao(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT TIPODOCPADRAO FROM PARAMAT"));
  q.Open();
  return q.Eof() ? QString() : q.FieldByName("TIPODOCPADRAO").AsString().trimmed();
}

QList<std::pair<QString, QString>> TParcelasPagarMateriais::FTiposDocumento(TConexaoBanco* conexao)
{
  QList<std::pair<QString, QString>> r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT TIPODOCTO, DESCTIPO FROM TIPODOC ORDER BY DESCTIPO"));
  q.Open();
  for (; !q.Eof(); q.Next())
    r.append({q.FieldByName("TIPODOCTO").AsString().trimmed(), q.FieldByName("DESCTIPO").AsString()});
  return r;
}

} // namespace entmat

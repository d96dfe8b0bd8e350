/*
 * Turns the marked rows of a grid into drawing calls for label sheets. FDesenha drives the work:
 * it checks the column count and the label counts, resolves field names through FNomesCampos and
 * their settings through leCampo, then walks rows, copies and fields. A running counter of used
 * positions gives the label's column and a row index gives its place on the page; skipped
 * positions advance both. PValidaCampos checks field names against the database catalogue and is
 * not called by FDesenha, so a caller that needs the check runs it separately.
 */
#include "reporting/labels/UImpressaoEtiquetas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include <QRegularExpression>

namespace {

// Splits at the commas that stand outside parentheses.
QStringList iet_divide(const QString& lista)
{
  // "A, F(B, C), D" gives "A", "F(B, C)" and "D". An empty piece between two commas is kept, so
  // later items hold their position; an empty last piece is dropped.
  QStringList r;
  int nivel = 0;
  QString atual;
  for (QChar c : lista) {
    if (c == u'(') ++nivel;
    else if (c == u')' && nivel > 0) --nivel;
    if (c == u',' && nivel == 0) {
      r << atual.trimmed();
      atual.clear();
    } else {
      atual += c;
    }
  }
  if (!atual.trimmed().isEmpty()) r << atual.trimmed();
  return r;
}

} // namespace

QStringList TImpressaoEtiquetas::FNomesCampos(const QString& comando, const QString& tabelaPrincipal)
{
  const QString sql = comando.toUpper();
  const int ini = sql.indexOf(QStringLiteral("SELECT"));
  if (ini < 0) return {};
  // The space after the table name keeps PROD from matching "FROM PRODGRADE ". When nothing
  // matches, the length -1 makes mid take the rest of the command.
  const int fim = sql.indexOf(QStringLiteral("FROM ") + tabelaPrincipal.trimmed().toUpper() + u' ', ini + 6);
  const QString lista = sql.mid(ini + 6, fim < 0 ? -1 : fim - ini - 6);
  static const QRegularExpression apelido(QStringLiteral("\\sAS\\s+([A-Z0-9_$]+)\\s*$"));
  QStringList nomes;
  for (const QString& item : iet_divide(lista)) {
    const QRegularExpressionMatch m = apelido.match(item);
    // Only an aliased expression with a parenthesis is reduced to its alias: "MAX(X) AS CODGRADE"
    // becomes "PRODGRADE.CODGRADE", while "T.A AS B" stays whole.
    if (m.hasMatch() && item.contains(u'(')) {
      const QString a = m.captured(1);
      if (a == u"DESCGRADE" || a == u"CODBARRAREFERENCIA" || a == u"CODGRADE")
        nomes << QStringLiteral("PRODGRADE.") + a;
      else
        nomes << a;
    } else {
      nomes << item;
    }
  }
  return nomes;
}

QString TImpressaoEtiquetas::FCodifica(const QString& texto, const QString& codificacao)
{
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto) {
    // Stays -1 for characters that have no code. A coding shorter than twelve characters leaves
    // the rest as they are: with "ABCDEFGHIJ", "12,5" becomes "BC,F", as the comma's index 10 is
    // past the end.
    int i = -1;
    if (c >= u'0' && c <= u'9') i = c.unicode() - u'0';
    else if (c == u',') i = 10;
    else if (c == u'-') i = 11;
    r += (i >= 0 && i < codificacao.size()) ? codificacao.at(i) : c;
  }
  return r;
}

void TImpressaoEtiquetas::PValidaCampos(TConexaoBanco* conexao, const QStringList& campos, const QStringList& tabelas)
{
  if (campos.isEmpty()) throw EErro(QStringLiteral("A etiqueta não tem campos para imprimir."));
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :PTABELA "
                          "AND RDB$FIELD_NAME = :PCAMPO"));
  for (const QString& campo : campos) {
    const QString c = campo.trimmed().toUpper();
    const int ponto = c.indexOf(u'.');
    // A name without a dot, or starting with one, leaves both parts empty and is refused without a
    // query.
    const QString tabela = ponto > 0 ? c.left(ponto) : QString();
    const QString coluna = ponto > 0 ? c.mid(ponto + 1) : QString();
    bool ok = tabelas.contains(tabela, Qt::CaseInsensitive) && !coluna.isEmpty();
    if (ok) {
      q.ParamByName(QStringLiteral("PTABELA")).setAsString(tabela);
      q.ParamByName(QStringLiteral("PCAMPO")).setAsString(coluna);
      q.Open();
      ok = q.Fields(0).AsInteger() > 0;
      q.Close();
    }
    if (!ok) throw EErro(QStringLiteral("O campo %1 da etiqueta não pode ser impresso.").arg(campo.trimmed()));
  }
}

int TImpressaoEtiquetas::FQuantidade(const QString& texto)
{
  // Empty text fails the conversion and raises. Negative numbers pass; FDesenha counts them as
  // zero labels.
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  if (!ok) throw EErro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
  return n;
}

bool TImpressaoEtiquetas::FDesenha(TPintorEtiquetas& pintor, const QList<QStringList>& grade,
                                   const TMedidasEtiqueta& md, const TLeCampo& leCampo,
                                   const QString& tabelaPrincipal, int saltar)
{
  // Refused before any division by the number of columns.
  if (md.Coluna <= 0) {
    TMessageUtil::FAlerta(QStringLiteral("Não é possível imprimir sua etiqueta caso ela não esteja tabulada!"));
    return false;
  }
  // The first row sets the width for the whole grid: 5 columns give n = 3, with fields in columns
  // 1 to 3 and the count in column 4.
  const int ncol = grade.isEmpty() ? 0 : int(grade.first().size());
  const int n = qMax(0, ncol - 2);
  auto marcada = [](const QStringList& l) { return !l.isEmpty() && (l.at(0) == u"." || l.at(0) == u"*"); };
  // Every marked row's count is checked before anything is drawn.
  int restantes = 0;
  for (const QStringList& l : grade)
    if (marcada(l)) restantes += qMax(0, FQuantidade(l.value(ncol - 1)));

  const QStringList nomes = FNomesCampos(md.Comando, tabelaPrincipal);
  QStringList rotulos;
  rotulos.resize(n + 1);
  if (md.UsaRotulo) {
    const QStringList pecas = md.Rotulo.split(u';');
    for (int k = 1; k <= n; ++k) rotulos[k] = pecas.value(k - 1);
  }
  QList<TAjusteCampoEtiqueta> campos;
  for (int k = 1; k <= n; ++k) {
    const QString nome = nomes.value(k - 1);
    // An empty leCampo, a missing name or a field without settings falls back to the defaults.
    std::optional<TAjusteCampoEtiqueta> a = leCampo && !nome.isEmpty() ? leCampo(nome) : std::nullopt;
    TAjusteCampoEtiqueta c = a.value_or(TAjusteCampoEtiqueta{});
    c.Campo = nome;
    if (c.TamanhoFonte == 0) c.TamanhoFonte = md.Fonte;
    if (!c.Rotulo.trimmed().isEmpty()) rotulos[k] = c.Rotulo;
    campos << c;
  }

  pintor.setFonte(md.Fonte);
  int contador = 0; // positions used, skipped ones included
  int linhaPagina = 0;
  // After a label: the next row, and a new page when the page is full and labels remain.
  auto avanca = [&](int coluna) {
    // The page test runs only after the last column. Requiring restantes > 0 avoids a blank page
    // when the job ends exactly at the bottom of a sheet.
    if (coluna == md.Coluna - 1) {
      ++linhaPagina;
      if (linhaPagina >= md.Linha) {
        linhaPagina = 0;
        if (restantes > 0) pintor.novaPagina();
      }
    }
  };
  // With 3 columns and saltar = 4, the first label lands in the second column of the second row.
  for (int s = 0; s < saltar; ++s) {
    const int coluna = contador % md.Coluna;
    ++contador;
    avanca(coluna);
  }
  static const QRegularExpression doisDecimais(QStringLiteral(",\\d\\d$"));
  for (const QStringList& linha : grade) {
    if (!marcada(linha)) continue;
    const int copias = FQuantidade(linha.value(ncol - 1));
    for (int copia = 1; copia <= copias; ++copia) {
      const int coluna = contador % md.Coluna;
      ++contador;
      // Must come before avanca, which reads restantes to decide on a new page.
      --restantes;
      const double x = coluna * md.Largura + md.MargemLateral;
      const double y = linhaPagina * md.Altura + md.MargemSuperior;
      for (int k = 1; k <= n; ++k) {
        const TAjusteCampoEtiqueta& c = campos.at(k - 1);
        bool posicionado = false;
        double esp = 0;
        // The first field, and any with its own spacing, is placed from the top of the label; the
        // others follow the current line.
        if (k == 1 || c.EspSuperior > 0) {
          esp = c.EspSuperior;
          pintor.vaiPara(x, y + esp);
          posicionado = true;
        }
        QString valor = linha.value(k);
        // CampoUsaCodBarra counts from 0 and k from 1. A refused bar code does not stop the label.
        if (md.UsaCodBarra && k == md.CampoUsaCodBarra + 1) {
          pintor.codigoBarras(md.Modelo == 1 ? TModeloCodigoBarras::Codigo128 : TModeloCodigoBarras::Ean, x, y + esp,
                              md.AlturaCodBarra, md.LarguraCodBarra, valor, md.NegritoCodBarra, md.ItalicoCodBarra);
          pintor.novaLinha();
          continue;
        }
        // The font is set before novaLinha because the line height depends on it.
        pintor.setFonte(c.TamanhoFonte);
        if (!posicionado && !c.NaoQuebraLinha) pintor.novaLinha();
        // Coded on a copy: the caller's grid keeps the plain value.
        if (!c.Codificacao.trimmed().isEmpty()) valor = FCodifica(valor, c.Codificacao);
        pintor.setNegrito(c.Negrito);
        pintor.setItalico(c.Italico);
        if (!md.UsaCodBarra) {
          // Tests the value after coding: "12,50" takes the mask, "12,5" and "12" do not.
          if (!c.Mascara.trimmed().isEmpty() && doisDecimais.match(valor).hasMatch()) {
            try {
              valor = FFormataValor(c.Mascara, FTextoParaValor(valor)).trimmed();
            } catch (const EErro&) {
              // Not a number: printed as it is.
            }
          }
          // Replaces the grid's value with the copy's number, such as "2/5" for the second of
          // five.
          if (c.Campo.compare(QStringLiteral("NFSAIDC.QTDVOLUMES"), Qt::CaseInsensitive) == 0)
            valor = QString::number(copia) + u'/' + QString::number(copias);
        }
        // The length limit cuts the value only, not its caption.
        const QString texto = rotulos.value(k) + valor.left(qMax(0, md.TamanhoTexto));
        if (c.Alinhamento == u"C") pintor.textoCentro(x + md.Largura / 2, texto);
        else if (c.Alinhamento == u"D") pintor.textoDireita(x + md.Largura - 0.5, texto);
        else pintor.textoEsquerda(x, texto);
      }
      avanca(coluna);
    }
  }
  return true;
}

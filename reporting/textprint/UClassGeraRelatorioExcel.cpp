/*
 * Builds an .xlsx workbook from up to four in-memory datasets with libxlsxwriter, saves it under
 * an unused name and opens it. GerarRelatorio asks for the path, writes a temporary file and
 * renames it at the end; TPlanilha fills one sheet at a time and TFormatos shares the cell formats
 * among them. Labels, masks, tags and formulas are looked up per dataset by trimmed, uppercase
 * field name, so they must be defined before generating. Cell addresses for formulas follow the
 * same layout, which depends on Titulos and CamposOcultos.
 */
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>
#include <xlsxwriter.h>

namespace {

constexpr lxw_color_t kPrata = 0xC0C0C0;      // 12632256
constexpr lxw_color_t kVerdeClaro = 0xCCFFCC; // 13434828

std::function<bool(const QString&)>& abridor()
{
  static std::function<bool(const QString&)> a;
  return a;
}

// Number formats of the class, written as the spreadsheet program shows them
// in Portuguese ("#.##0,00", "dd/mm/aaaa"), stored in the file's own notation.
QString formatoArquivo(const QString& formato)
{
  if (formato == QLatin1String("#.##0,00")) return QStringLiteral("#,##0.00");
  if (formato == QLatin1String("##0,00")) return QStringLiteral("##0.00");
  if (formato == QLatin1String("dd/mm/aaaa")) return QStringLiteral("dd/mm/yyyy");
  return formato;
}

// Turns an edit mask into a number format in the Portuguese notation; formatoArquivo converts it
// later, so "$" becomes "#.##0,00" here and "#,##0.00" in the file.
QString formatoMascara(const QString& mascara)
{
  if (mascara == QLatin1String("$")) return QStringLiteral("#.##0,00");
  if (mascara == QLatin1String("@")) return QStringLiteral("@");
  return mascara;
}

// Creates each distinct cell format once per workbook. The formats belong to the workbook, so the
// cached pointers are dead after workbook_close.
struct TFormatos {
  lxw_workbook* livro;
  QMap<QString, lxw_format*> cache;

  lxw_format* obter(const QString& numero, bool destaque, lxw_color_t fundo, bool centro = false)
  {
    // An attribute that changes the format must be part of the key, or two different cells would
    // share one format. A plain currency cell gives "#.##0,00|0|0|0".
    const QString chave = numero + QLatin1Char('|') + QString::number(destaque) + QLatin1Char('|') +
                          QString::number(fundo) + QLatin1Char('|') + QString::number(centro);
    if (lxw_format* f = cache.value(chave)) return f;
    lxw_format* f = workbook_add_format(livro);
    if (!numero.isEmpty()) format_set_num_format(f, formatoArquivo(numero).toUtf8().constData());
    if (destaque) {
      format_set_bold(f);
      format_set_font_name(f, "Arial");
      format_set_font_size(f, 12);
      format_set_bg_color(f, fundo);
    }
    if (centro) format_set_align(f, LXW_ALIGN_CENTER);
    cache.insert(chave, f);
    return f;
  }
};

// Codes of fixed width come padded with blanks; the cell keeps the code.
QString semBrancosFinais(QString texto)
{
  // Drops only the blanks at the end: "AB12  " becomes "AB12", while leading blanks and tabs stay.
  int fim = int(texto.size());
  while (fim > 0 && texto.at(fim - 1) == u' ') --fim;
  texto.truncate(fim);
  return texto;
}

// Turns a library error code into EErro, so one failing cell aborts the workbook: GerarRelatorio
// catches it, discards the partial file and throws again.
void verifica(lxw_error erro)
{
  if (erro != LXW_NO_ERROR) throw EErro(QStringLiteral("Falha ao gerar a planilha: ") + QString::fromUtf8(lxw_strerror(erro)));
}


// State for writing one sheet. The references are borrowed from GerarRelatorio and must outlive
// the object. It is filled there by position in braces, so the order of the fields matters, and
// escrever may run only once per object, because it appends to colunas.
struct TPlanilha {
  lxw_worksheet* folha;
  TFormatos& formatos;
  const TDadosMemoria& dados;
  const TClassGeraRelatorioExcel& excel;
  int conjunto;
  const QStringList& ocultos;
  const QStringList& titulos;
  QList<int> colunas;  // indices of the shown fields, in order
  QList<int> larguras;

  bool oculto(int campo) const
  {
    for (const QString& n : ocultos)
      if (n.compare(dados.campos().at(campo).nome, Qt::CaseInsensitive) == 0) return true;
    return false;
  }

  // Keeps the longest text per sheet column, in characters. At the end escrever makes the width
  // (length + 2, at least 6) times 1.1, so 10 characters give 13.2.
  void largura(int coluna, const QString& texto)
  {
    while (larguras.size() <= coluna) larguras.append(0);
    larguras[coluna] = std::max(larguras[coluna], int(texto.size()));
  }

  // Writes the sheet; false when the progress callback stopped it.
  void escrever(bool totais, const std::function<bool()>& progresso)
  {
    const int quantidade = int(dados.campos().size());
    for (int i = 0; i < quantidade; ++i)
      if (!oculto(i)) colunas.append(i);
    const int ultimaColuna = quantidade - int(ocultos.size());  // as many columns as the titles span
    // Titles start at the second row and one blank row parts them from the header: two titles take
    // rows 2 and 3, the header row 5 and the first record row 6. linhaCabecalho must compute the
    // same value, or formulas built from cell addresses point to the wrong rows.
    const int cabecalho = titulos.isEmpty() ? 1 : int(titulos.size()) + 3;  // 1-based rows

    worksheet_freeze_panes(folha, lxw_row_t(cabecalho), 0);
    lxw_format* destaque = formatos.obter(QString(), true, kPrata);
    lxw_format* titulo = formatos.obter(QString(), true, kPrata, true);
    for (int t = 0; t < titulos.size(); ++t) {
      const lxw_row_t linha = lxw_row_t(t + 1);
      const QByteArray texto = titulos[t].toUtf8();
      // The library refuses to merge a range of a single cell, so a one-column sheet gets a plain
      // write.
      if (ultimaColuna > 1) verifica(worksheet_merge_range(folha, linha, 0, linha, lxw_col_t(ultimaColuna - 1), texto.constData(), titulo));
      else verifica(worksheet_write_string(folha, linha, 0, texto.constData(), titulo));
    }
    for (int c = 0; c < colunas.size(); ++c) {
      const QString nome = dados.campos().at(colunas[c]).nome;
      const QString rotulo = excel.FPropriedades(conjunto, nome).DisplayLabel.isEmpty()
                               ? nome : excel.FPropriedades(conjunto, nome).DisplayLabel;
      verifica(worksheet_write_string(folha, lxw_row_t(cabecalho - 1), lxw_col_t(c), rotulo.toUtf8().constData(), destaque));
      largura(c, rotulo);
    }

    // Counts the records really written, since the callback can stop the loop early; the totals
    // row and its SUM range follow this count.
    int escritos = 0;
    for (int r = 0; r < dados.RecordCount(); ++r) {
      const lxw_row_t linha = lxw_row_t(cabecalho + r);
      for (int c = 0; c < colunas.size(); ++c) escreverCelula(linha, c, r, colunas[c]);
      ++escritos;
      if (progresso && !progresso()) break;
    }

    if (totais) {
      const lxw_row_t linha = lxw_row_t(cabecalho + escritos);
      lxw_format* verde = formatos.obter(QString(), true, kVerdeClaro);
      for (int c = 0; c < colunas.size(); ++c) {
        const TDadosMemoria::TDefinicaoCampo& campo = dados.campos().at(colunas[c]);
        const TPropriedadesCampo p = excel.FPropriedades(conjunto, campo.nome);
        // Only float fields are summed; other types, and floats tagged kTagSemTotal, get an empty
        // green cell, so the band stays unbroken.
        if (campo.tipo == TTipoCampo::ftFloat && p.Tag != TClassGeraRelatorioExcel::kTagSemTotal) {
          const QString numero = p.EditMask.isEmpty() ? QStringLiteral("##0,00") : formatoMascara(p.EditMask);
          const QString letra = TClassGeraRelatorioExcel::FLetraColuna(c + 1);
          // With the header in row 5 and 10 records written, column 1 gives "=SUM(A6:A15)" and the
          // total itself lands in row 16.
          const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(letra).arg(cabecalho + 1).arg(cabecalho + escritos);
          // The sum is stored with the formula: viewers that do not
          // recalculate show it instead of zero.
          double soma = 0;
          for (int r = 0; r < escritos; ++r) {
            // A cell whose formula has a known result counts with that result; one whose formula
            // has none adds nothing, because the dataset value it replaced is not in the sheet.
            const std::optional<double> calculado = excel.FValorFormula(conjunto, campo.nome, r + 1);
            if (calculado) soma += *calculado;
            else if (excel.FFormula(conjunto, campo.nome, r + 1).isEmpty()) soma += dados.valor(r, colunas[c]).toDouble();
          }
          verifica(worksheet_write_formula_num(folha, linha, lxw_col_t(c), formula.toUtf8().constData(),
                                               formatos.obter(numero, true, kVerdeClaro), soma));
        } else {
          verifica(worksheet_write_blank(folha, linha, lxw_col_t(c), verde));
        }
      }
    }

    // Columns fitted to their longest text.
    for (int c = 0; c < larguras.size(); ++c)
      verifica(worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), std::max(larguras[c] + 2, 6) * 1.1, nullptr));
  }

  // Writes one cell by the first rule that fits: formula, null, edit mask, then field type.
  // `linha` and `coluna` are sheet positions, `registro` is the 0-based record and `indice` the
  // field's place in the dataset, which differs from `coluna` once an earlier field is hidden.
  void escreverCelula(lxw_row_t linha, int coluna, int registro, int indice)
  {
    const TDadosMemoria::TDefinicaoCampo& campo = dados.campos().at(indice);
    const TPropriedadesCampo p = excel.FPropriedades(conjunto, campo.nome);
    const QVariant v = dados.valor(registro, indice);
    const lxw_col_t col = lxw_col_t(coluna);
    const QString formula = excel.FFormula(conjunto, campo.nome, registro + 1);
    if (!formula.isEmpty()) {
      lxw_format* f = p.EditMask.isEmpty() ? nullptr : formatos.obter(formatoMascara(p.EditMask), false, 0);
      // Without a known result the library stores 0 beside the formula, which the spreadsheet
      // program replaces when it recalculates.
      if (const std::optional<double> valor = excel.FValorFormula(conjunto, campo.nome, registro + 1))
        verifica(worksheet_write_formula_num(folha, linha, col, formula.toUtf8().constData(), f, *valor));
      else
        verifica(worksheet_write_formula(folha, linha, col, formula.toUtf8().constData(), f));
      return;
    }
    const QString exibido = semBrancosFinais(dados.texto(registro, indice));
    largura(coluna, exibido);
    // A null leaves the cell unwritten, rather than showing 0 or a meaningless date.
    if (v.isNull()) return;
    if (!p.EditMask.isEmpty()) {
      const QString numero = formatoMascara(p.EditMask);
      lxw_format* f = formatos.obter(numero, false, 0);
      // Tested before the type, so a number or date under "@" is also stored as text, and a text
      // code like "00123" keeps its zeros.
      if (numero == QLatin1String("@")) {
        verifica(worksheet_write_string(folha, linha, col, semBrancosFinais(v.toString()).toUtf8().constData(), f));
      } else if (campo.tipo == TTipoCampo::ftDateTime) {
        lxw_datetime d = FDataExcel(v.toDateTime());
        verifica(worksheet_write_datetime(folha, linha, col, &d, f));
      } else {
        // The content decides, not the field type: a text "007" under the mask "000" is stored as
        // the number 7, while "1.234,56" does not convert and stays text.
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (ok) verifica(worksheet_write_number(folha, linha, col, n, f));
        else verifica(worksheet_write_string(folha, linha, col, v.toString().toUtf8().constData(), f));
      }
      return;
    }
    switch (campo.tipo) {
    case TTipoCampo::ftFloat:
      verifica(worksheet_write_number(folha, linha, col, v.toDouble(), formatos.obter(QStringLiteral("##0,00"), false, 0)));
      return;
    case TTipoCampo::ftDateTime: {
      lxw_datetime d = FDataExcel(v.toDateTime());
      verifica(worksheet_write_datetime(folha, linha, col, &d, formatos.obter(QStringLiteral("dd/mm/aaaa"), false, 0)));
      return;
    }
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint:
      verifica(worksheet_write_number(folha, linha, col, v.toDouble(), nullptr));
      return;
    default: {
      lxw_format* f = campo.nome.trimmed().toUpper() == QLatin1String("CNPJ") ? formatos.obter(QStringLiteral("@"), false, 0) : nullptr;
      verifica(worksheet_write_string(folha, linha, col, exibido.toUtf8().constData(), f));
    }
    }
  }
};

} // namespace

lxw_datetime FDataExcel(const QDateTime& d, bool milissegundos)
{
  lxw_datetime r{};
  r.year = d.date().year();
  r.month = d.date().month();
  r.day = d.date().day();
  r.hour = d.time().hour();
  r.min = d.time().minute();
  // 12:30:05.250 gives 5.25 seconds with `milissegundos` and 5 without.
  r.sec = d.time().second() + (milissegundos ? d.time().msec() / 1000.0 : 0.0);
  return r;
}

void TClassGeraRelatorioExcel::setAbridor(std::function<bool(const QString&)> a) { abridor() = std::move(a); }

bool TClassGeraRelatorioExcel::PAbreArquivo(const QString& arquivo)
{
  if (abridor()) return abridor()(arquivo);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

void TClassGeraRelatorioExcel::PDefineCampo(int conjunto, const QString& campo, const QString& rotulo,
                                            const QString& mascara, int tag)
{
  // Numbers outside 0 to 3 are clamped, so 7 stores into dataset 3. A second call for the same
  // field replaces label, mask and tag together, and an omitted mask or tag returns to its
  // default.
  Campos[size_t(std::clamp(conjunto, 0, 3))][campo.trimmed().toUpper()] = {rotulo, mascara, tag};
}

void TClassGeraRelatorioExcel::PDefineFormula(int conjunto, const QString& campo, int registro, const QString& formula,
                                              std::optional<double> valor)
{
  const QString chave = campo.trimmed().toUpper() + QLatin1Char('|') + QString::number(registro);
  const size_t n = size_t(std::clamp(conjunto, 0, 3));
  Formulas[n][chave] = formula;
  // Redefining a formula without a result must also drop the old result, or the cell and the total
  // would keep a stale number.
  if (valor) ValoresFormulas[n][chave] = *valor;
  else ValoresFormulas[n].remove(chave);
}

std::optional<double> TClassGeraRelatorioExcel::FValorFormula(int conjunto, const QString& campo, int registro) const
{
  const QMap<QString, double>& valores = ValoresFormulas[size_t(std::clamp(conjunto, 0, 3))];
  const auto it = valores.constFind(campo.trimmed().toUpper() + QLatin1Char('|') + QString::number(registro));
  if (it == valores.constEnd()) return std::nullopt;
  return *it;
}

QString TClassGeraRelatorioExcel::FFormula(int conjunto, const QString& campo, int registro) const
{
  return Formulas[size_t(std::clamp(conjunto, 0, 3))].value(campo.trimmed().toUpper() + QLatin1Char('|') +
                                                           QString::number(registro));
}

TPropriedadesCampo TClassGeraRelatorioExcel::FPropriedades(int conjunto, const QString& campo) const
{
  return Campos[size_t(std::clamp(conjunto, 0, 3))].value(campo.trimmed().toUpper());
}

TDadosMemoria* TClassGeraRelatorioExcel::dados(int conjunto) const
{
  switch (conjunto) {
  case 0: return DadosPrincipal;
  case 1: return DadosComplemento2;
  case 2: return DadosComplemento3;
  case 3: return DadosComplemento4;
  default: return nullptr;
  }
}

int TClassGeraRelatorioExcel::linhaCabecalho() const { return Titulos.isEmpty() ? 1 : int(Titulos.size()) + 3; }

QString TClassGeraRelatorioExcel::FLetraColuna(int coluna)
{
  // Base 26 without a zero digit, hence the n - 1 in both steps: for 28, 27 % 26 = 1 gives B, then
  // 27 / 26 = 1 gives A, so "AB"; 52 gives "AZ". Zero or less gives an empty text.
  QString letras;
  for (int n = coluna; n > 0; n = (n - 1) / 26) letras.prepend(QChar(u'A' + (n - 1) % 26));
  return letras;
}

// Counts the shown fields in dataset order, as escrever does when it fills colunas; the two must
// agree for an address to hit the right cell. With one hidden field before it, the third field is
// column 2. Without a dataset the answer is 1.
int TClassGeraRelatorioExcel::colunaCampo(int conjunto, const QString& campo) const
{
  const TDadosMemoria* t = dados(conjunto);
  if (!t) return 1;
  const QStringList& ocultos = CamposOcultos[size_t(std::clamp(conjunto, 0, 3))];
  int coluna = 0;
  for (const TDadosMemoria::TDefinicaoCampo& c : t->campos()) {
    bool esconde = false;
    for (const QString& n : ocultos) esconde |= n.compare(c.nome, Qt::CaseInsensitive) == 0;
    if (esconde) continue;
    ++coluna;
    if (c.nome.compare(campo, Qt::CaseInsensitive) == 0) return coluna;
  }
  return coluna + 1;
}

// With two titles, record 1 of the first shown field is "A6". Titulos and CamposOcultos must have
// their final values before a formula is built from this.
QString TClassGeraRelatorioExcel::FEnderecoCelula(int conjunto, const QString& campo, int registro) const
{
  return FLetraColuna(colunaCampo(conjunto, campo)) + QString::number(linhaCabecalho() + registro);
}

QString TClassGeraRelatorioExcel::FIntervaloColuna(int conjunto, const QString& campo) const
{
  const TDadosMemoria* t = dados(conjunto);
  return FEnderecoCelula(conjunto, campo, 1) + QLatin1Char(':') + FEnderecoCelula(conjunto, campo, t ? t->RecordCount() : 0);
}

// A numbered name with an extension has its number raised, so "Contas (9).xlsx" becomes "Contas
// (10).xlsx"; otherwise " (1)" is added.
QString TClassGeraRelatorioExcel::FProximoNome(const QString& nome)
{
  static const QRegularExpression numerado(
    QStringLiteral("^([A-Za-z0-9 \\\\:\\-_.()\\[\\]{}/àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ]+) \\((\\d+)\\)(\\.[A-Za-z0-9]+)$"));
  const QRegularExpressionMatch m = numerado.match(nome);
  if (m.hasMatch()) return m.captured(1) + QStringLiteral(" (") + QString::number(m.captured(2).toLongLong() + 1) + QLatin1Char(')') + m.captured(3);
  const int barra = int(nome.lastIndexOf(QLatin1Char('/')));
  const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
  // A dot starts an extension only after the last slash: "pasta.v1/Contas" becomes
  // "pasta.v1/Contas (1)".
  if (ponto > barra) return nome.left(ponto) + QStringLiteral(" (1)") + nome.mid(ponto);
  return nome + QStringLiteral(" (1)");
}

QString TClassGeraRelatorioExcel::FNomeLivre(const QString& nome)
{
  QString n = nome;
  while (QFileInfo::exists(n)) n = FProximoNome(n);
  return n;
}

void TClassGeraRelatorioExcel::GerarRelatorio(bool totais, QString& nomeArquivo, const std::function<bool()>& progresso)
{
  nomeArquivo.clear();
  if (!DadosPrincipal) throw EErro(QStringLiteral("Falha ao gerar a planilha: dados não informados."));

  const QString escolhido = TExecutorModal::FArquivoSalvar(
    nullptr, QStringLiteral("Salvar (Informe o local para salvar o seu relatório)"),
    FPastaPrograma() + QStringLiteral("Relatorios/") + NomeRelatorio + QStringLiteral(".xlsx"),
    QStringLiteral("Arquivos XLSX|*.xlsx"), QDir::currentPath());
  if (escolhido.isEmpty()) return;

  const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor restores the cursor on every way out, exceptions included.
  struct TRestauraCursor {
    bool ativo;
    ~TRestauraCursor() { if (ativo) QApplication::restoreOverrideCursor(); }
  } restaura{cursor};

  QString destino = FNomeLivre(escolhido);
  // The partial file sits in the destination folder so that the final rename stays within one
  // folder; for "Contas.xlsx" it is ".Contas.xlsx.parcial".
  const QString temporario = QFileInfo(destino).absolutePath() + QStringLiteral("/.") + QFileInfo(destino).fileName() +
                             QStringLiteral(".parcial");
  QFile::remove(temporario);
  lxw_workbook* livro = workbook_new(temporario.toUtf8().constData());
  if (!livro) throw EErro(QStringLiteral("Não foi possível criar o arquivo ") + destino);
  try {
    TFormatos formatos{livro, {}};
    const QString nomes[4] = {NomePlanilha[0].isEmpty() ? QStringLiteral("Principal") : NomePlanilha[0],
                              NomePlanilha[1].isEmpty() ? QStringLiteral("Complemento 2") : NomePlanilha[1],
                              NomePlanilha[2].isEmpty() ? QStringLiteral("Complemento 3") : NomePlanilha[2],
                              NomePlanilha[3].isEmpty() ? QStringLiteral("Complemento 4") : NomePlanilha[3]};
    // The main sheet first, then the complementary ones that have rows.
    for (int c = 0; c < 4; ++c) {
      TDadosMemoria* t = dados(c);
      if (!t || (c > 0 && t->IsEmpty())) continue;
      // The library returns null for a name that is too long, holds forbidden characters or is
      // already used in this workbook.
      lxw_worksheet* folha = workbook_add_worksheet(livro, nomes[c].toUtf8().constData());
      if (!folha) throw EErro(QStringLiteral("Falha ao gerar a planilha: nome de planilha inválido: ") + nomes[c]);
      TPlanilha planilha{folha, formatos, *t, *this, c, CamposOcultos[size_t(c)], Titulos, {}, {}};
      planilha.escrever(totais, progresso);
    }
    const lxw_error erro = workbook_close(livro);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before the
    // check; otherwise the handler below would close it a second time.
    livro = nullptr;
    verifica(erro);
  } catch (...) {
    // Closing frees the workbook but also writes the file, so the removal has to come after it.
    if (livro) workbook_close(livro);
    QFile::remove(temporario);
    throw;
  }
  // Never over an existing file: a name taken meanwhile moves to the next one.
  while (!QFile::rename(temporario, destino)) {
    // QFile::rename refuses an existing target. If the target is not there, the failure has
    // another cause, and trying more names would not help.
    if (!QFileInfo::exists(destino)) {
      QFile::remove(temporario);
      throw EErro(QStringLiteral("Não foi possível criar o arquivo ") + destino);
    }
    destino = FNomeLivre(destino);
  }
  nomeArquivo = destino;
  PAbreArquivo(destino);
}

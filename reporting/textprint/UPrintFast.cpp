/*
 * Turns fragments of text placed at columns into the lines and pages of a report. BeginDoc opens
 * the output, the window and the page file; PrintText builds each line in the shared state and,
 * when it ends, sends it on, counts it and lets PrintPageHeader break the page; EndDoc closes the
 * output and hands the result to the window, paper or the thermal port. A reprint has the same
 * start and end, but ReprintPages feeds it whole pages from the page file. SetReprint has to come
 * before BeginDoc, which otherwise opens that file for writing.
 */
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UConversaoImpressora.h"
#include "reporting/textprint/UFilePage.h"
#include "reporting/textprint/UFxRelatorio.h"
#include "reporting/textprint/UImpressoraWindows.h"
#include "reporting/textprint/UIntervaloPaginas.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPaginaTexto.h"
#include "reporting/textprint/URPFQReport.h"
#include "reporting/textprint/USaidaImpressora.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

// The report in progress, shared by every engine of the program.
struct TEstadoRelatorio {
  // Next free column of the line, in characters: control codes do not count.
  int coluna = 0;
  QString dispositivo;   // the output device ("" for the default printer)
  QString arquivoSaida;  // the output file name of the report
  QString linha;         // the line being built, as printed (unconverted, no codes)
  // True while the current page still lacks its header; BeginDoc and NewPage set it,
  // PrintPageHeader clears it.
  bool cabecalhoPendente = true;
  TCodigosControle codigos;
  bool windowsStyle = false;
  // A QPointer, so that it turns null by itself when the engine owning the window destroys it.
  QPointer<TPFPreview> preview;
  TSaidaImpressora saida;
};

TEstadoRelatorio& estado()
{
  static TEstadoRelatorio e;
  return e;
}

std::function<QDateTime()>& relogio()
{
  static std::function<QDateTime()> r;
  return r;
}

// Looks for the dot in the file name alone, so a dot in a folder is left as it is: with ".37",
// "C:/rel.v2/vendas" gives "C:/rel.v2/vendas.37" and "C:/rel/a.b.txt" gives "C:/rel/a.b.37".
QString trocaExtensao(const QString& caminho, const QString& extensao)
{
  const QFileInfo info(caminho);
  const QString nome = info.fileName();
  const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
  const QString base = ponto >= 0 ? nome.left(ponto) : nome;
  const QString pasta = caminho.left(caminho.size() - nome.size());
  return pasta + base + extensao;
}

const char* const kAvisoImpressora = "Impressora sendo utilizada ou não pronta.";

} // namespace

TPrintWin::TPrintWin() : Font(FFonteFixa(QStringLiteral("Courier New"))) {}

bool TChaveRelatorio::completa() const
{
  // A field holding nothing but white space counts as empty.
  return !Sistema.trimmed().isEmpty() && !OpcaoMenu.trimmed().isEmpty() && !ConfigLocal.trimmed().isEmpty();
}

TPrintFast::TPrintFast(QObject* dono) : QObject(dono), m_arquivoPaginas(QDir::currentPath() + QStringLiteral("/filepage1.txt"))
{
}

TPrintFast::~TPrintFast()
{
  if (m_janela) m_janela.reset();
  // In these modes the output is a file under this name; this also covers a report that was begun
  // and not ended.
  if ((m_preview || Windows.PrintForWindows) && !m_ultimaSaida.isEmpty()) QFile::remove(m_ultimaSaida);
}

// ---------------------------------------------------------------- shared state

const TCodigosControle& TPrintFast::ControlCodes() { return estado().codigos; }
bool TPrintFast::WindowsStyleFlag() { return estado().windowsStyle; }
void TPrintFast::setWindowsStyleFlag(bool v) { estado().windowsStyle = v; }
QString TPrintFast::NomeArquivoSaida() { return estado().arquivoSaida; }
TPFPreview* TPrintFast::PreviewAtual() { return estado().preview; }
void TPrintFast::setRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

void TPrintFast::LoadControlCodes() { estado().codigos = FCodigosControleModelo(PrinterName); }

// ---------------------------------------------------------------- page selection

void TPrintFast::SetPageRange(const QString& texto)
{
  m_selecao = FNormalizaIntervaloPaginas(texto);
  // The cached answer belongs to the old selection.
  m_consultaValida = false;
}

bool TPrintFast::PaginaSelecionada(int pagina) const
{
  // An empty selection lets all pages through, even with m_todasPaginas off.
  if (m_todasPaginas || m_selecao.isEmpty()) return true;
  // Asked for every fragment: the answer of the last page asked is kept.
  if (!m_consultaValida || pagina != m_paginaConsultada) {
    m_consultaValida = true;
    m_paginaConsultada = pagina;
    m_paginaNaSelecao = FPaginaNaSelecao(m_selecao, pagina);
  }
  return m_paginaNaSelecao;
}

void TPrintFast::SetOutputFile(const QString& caminho)
{
  // Accepted only with a folder that exists.
  const int barra = int(caminho.lastIndexOf(QLatin1Char('/')));
  const QString pasta = barra >= 0 ? caminho.left(barra + 1) : QString();
  // A bare file name has no folder and is refused too. The empty path then makes BeginDoc use a
  // temporary page file, which EndDoc deletes.
  m_arquivoPaginas = (!pasta.isEmpty() && QFileInfo(pasta).isDir()) ? caminho : QString();
}

// ---------------------------------------------------------------- helpers

QString TPrintFast::FormatNumber(const QString& mascara, double valor) const { return FFormataValor(mascara, valor); }

QString TPrintFast::ReplicateChar(QChar c, int quantidade) { return quantidade > 0 ? QString(quantidade, c) : QString(); }

QByteArray TPrintFast::converter(const QString& texto) const
{
  // Raw text holds one printer byte per character, and toLatin1 keeps the values 0 to 255 as they
  // are.
  return m_textoBruto ? texto.toLatin1() : FConverteTextoImpressora(texto);
}

void TPrintFast::converter(const QString& texto, QByteArray& destino) const
{
  if (m_textoBruto) destino += texto.toLatin1();
  else PConverteTextoImpressora(texto, destino);
}

void TPrintFast::escreverSaida(const QByteArray& bytes)
{
  // Drops the bytes when no output is open, so a caller can go on after BeginDoc returned false.
  if (estado().saida.aberta()) estado().saida.escrever(bytes);
}

void TPrintFast::adicionarPreview(const QString& linha)
{
  if (m_janela) m_janela->adicionarLinha(linha);
}

void TPrintFast::SendControl(const QByteArray& codigos)
{
  // Codes sent here enter neither the line nor its column count, so they shift no later fragment.
  if (Windows.PrintForWindows || GerarRelatorioMemoria) return;
  escreverSaida(codigos);
}

// ---------------------------------------------------------------- BeginDoc

bool TPrintFast::BeginDoc()
{
  TEstadoRelatorio& e = estado();
  // The output is shared by all engines, so whatever an unfinished report left open is dropped
  // first.
  e.saida.descartar();
  m_filePage.reset();
  e.dispositivo = PrinterPort;
  if (QtLines <= 0) QtLines = 60;

  if (m_preview || Windows.PrintForWindows) {
    // Paper printing needs the window even when it is not shown: entregarPaginasWindows takes the
    // report's text from it.
    m_janela = std::make_unique<TPFPreview>(this);
    m_janela->setWindowTitle(QStringLiteral("Visualização de Impressão"));
    m_janela->Grafico = UtilizarFastReport;
    m_janela->PrintFast1()->PrinterPort = e.dispositivo;
    e.preview = m_janela.get();
  } else {
    m_janela.reset();
    e.preview = nullptr;
  }

  const QDateTime agora = relogio() ? relogio()() : QDateTime::currentDateTime();
  // Formatted once, so the headers of all pages carry the same time.
  m_dataHora = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  m_paginasTemporarias = m_arquivoPaginas.isEmpty() && !m_reimprimir;

  QString nome;
  const QString segundos = agora.toString(QStringLiteral("ss"));
  if (!m_arquivoPaginas.isEmpty() && !m_reimprimir) {
    // With the page file "C:/rel/vendas.txt", a start at second 37 gives the output
    // "C:/rel/vendas.37" beside it.
    nome = trocaExtensao(m_arquivoPaginas, QLatin1Char('.') + segundos);
  } else {
    QString pasta;
    if (m_reimprimir) {
      const int barra = int(m_arquivoPaginas.lastIndexOf(QLatin1Char('/')));
      pasta = barra >= 0 ? m_arquivoPaginas.left(barra) : QDir::currentPath();
    } else {
      pasta = QDir::currentPath() + QStringLiteral("/OrvWinCs/Tmp");
    }
    if (!QDir().mkpath(pasta))
      TMessageUtil::FInformacao(
        QStringLiteral("Atenção!!! O sistema está tentando criar os arquivos utilizados pela impressora em um "
                       "Diretório Inválido !\rVerifique se a pasta \"/OrvwinCs/Tmp/\" existe em sua unidade local."));
    // A start on 5 March at 14:07:09 gives the name "05031407.09".
    nome = pasta + QLatin1Char('/') + agora.toString(QStringLiteral("ddMMhhmm")) + QLatin1Char('.') + segundos;
  }
  e.arquivoSaida = nome;
  m_ultimaSaida = nome;

  // A new report begins (also when its output cannot be opened: the caller may go on with the preview).
  e.linha.clear();
  m_conteudo.clear();
  e.coluna = 0;
  m_pcol = 0;
  PageNumber = HeaderData.FirstPage;
  LineNumber = 0;
  e.cabecalhoPendente = true;
  // Loaded for each report, so a PrinterName changed since the last one takes effect.
  LoadControlCodes();

  if (!GerarRelatorioMemoria) {
    // The preview, paper and thermal modes collect the bytes in a file first; plain printing opens
    // the device itself.
    const bool emArquivo = m_preview || Windows.PrintForWindows || PrinterTermic;
    bool aberta = e.saida.abrir(emArquivo ? nome : e.dispositivo);
    // Paper printing without a preview needs a printer to print on.
    if (aberta && Windows.PrintForWindows && !m_preview && !FImpressoraWindowsDisponivel()) {
      e.saida.descartar();
      aberta = false;
    }
    if (!aberta) {
      TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressora));
      return false;
    }
  }

  // After a failed opening above, m_filePage stays null, which is why PrintText and EndDoc test
  // it.
  m_filePage = std::make_unique<TFilePage>();
  m_filePage->setCaminho(m_arquivoPaginas);
  // A reprint must not open the page file for writing, as it is about to read the saved pages from
  // it. A failure here is reported but does not stop the report.
  if (!GerarRelatorioMemoria && !m_reimprimir) {
    if (m_arquivoPaginas.isEmpty()) m_filePage->setCaminho(trocaExtensao(nome, QStringLiteral(".txt")));
    if (!m_filePage->FAbreEscrita())
      TMessageUtil::FInformacao(QStringLiteral(
        "Atenção !!! Não conseguiu criar o arquivo que permite a seleção das páginas a serem impressas. "));
  }
  return true;
}

// ---------------------------------------------------------------- lines and pages

void TPrintFast::DoBeforeNewPage()
{
  // Runs the event at the top of a page. PrintText calls this before the header, so a page number
  // changed by the handler is the one the header shows.
  if (LineNumber != 0 || !OnBeforeNewPage) return;
  // Keeps PrintText calls made by the handler from starting the event again.
  m_noEvento = true;
  // Without a header the count would stay at 0 until the first line ends, and each fragment before
  // that would fire the event again.
  if (!PageHeader) LineNumber = 1;
  const int antes = PageNumber;
  int pagina = PageNumber;
  OnBeforeNewPage(this, pagina);
  // ReprintPages counts the saved pages itself, so the handler's number is not taken over during a
  // reprint.
  PageNumber = m_reimprimindo ? antes : pagina;
  m_noEvento = false;
}

void TPrintFast::PrintText(const QByteArray& prefixo, const QString& texto, int coluna, bool fimLinha)
{
  TEstadoRelatorio& e = estado();
  if (!m_noEvento) DoBeforeNewPage();
  if (PageHeader && LineNumber == 0) PrintPageHeader();

  // With e.coluna at 4, the fragment "ABC" for column 10 gets 6 blanks and leaves e.coluna at 13.
  // A fragment whose column is already passed gets none and follows directly.
  const int brancos = coluna > e.coluna ? coluna - e.coluna : 0;
  const bool comPrefixo = !prefixo.isEmpty() && !Windows.PrintForWindows;
  if (brancos > 0) e.linha.resize(e.linha.size() + brancos, QLatin1Char(' '));
  e.linha += texto;
  // Lines of an unselected page are still built and counted, so page breaks fall in the same
  // places whatever the selection.
  const bool selecionada = PaginaSelecionada(PageNumber);
  const bool naSaida = selecionada && !GerarRelatorioMemoria;
  // The fragment as the printer gets it (codes, blanks, converted text), built
  // in a buffer kept from line to line and only when it goes out.
  const auto montaPeca = [&] {
    m_peca.truncate(0);
    if (comPrefixo) m_peca += prefixo;
    if (brancos > 0) m_peca.append(qsizetype(brancos), ' ');
    converter(texto, m_peca);
  };

  if (!fimLinha) {
    if (naSaida) {
      montaPeca();
      escreverSaida(m_peca);
      m_pcol = quint8(m_peca.size());
    } else {
      // The sizes are enough here, so no bytes are built for a fragment that does not go out.
      m_pcol = quint8((comPrefixo ? prefixo.size() : 0) + brancos +
                      (m_textoBruto ? texto.size() : FTamanhoTextoImpressora(texto)));
    }
    e.coluna = coluna + int(texto.size());
    return;
  }

  e.coluna = coluna + int(texto.size());
  if (selecionada) {
    if (!GerarRelatorioMemoria) {
      montaPeca();
      m_peca += "\r\n";
      escreverSaida(m_peca);
      // Has to come before the std::move below, which takes the text out of e.linha. The page file
      // gets the line as built, even a blank one.
      if (m_filePage) m_filePage->PEscreveLinha(PageNumber, LineNumber, e.linha);
    }
    // all_of is true for an empty line as well, so that too reaches the preview and the kept lines
    // as one space.
    const bool branca = std::all_of(e.linha.cbegin(), e.linha.cend(), [](QChar c) { return c.isSpace(); });
    const QString linha = branca ? QStringLiteral(" ") : std::move(e.linha);
    if (m_preview || Windows.PrintForWindows) adicionarPreview(linha);
    if (ForcarGuardarConteudo || UtilizarFastReport) m_conteudo.append(linha);
  }
  ++LineNumber;
  e.linha.clear();
  e.coluna = 0;
  m_pcol = 0;
  if (PageHeader) PrintPageHeader();
}

void TPrintFast::imprimeLinhaCabecalho(const QString& esquerda, const QString& titulo, const QString& direita)
{
  // With PageWidth 80, a title of 20 characters starts at column 30 and a right text of 10 at
  // column 70. The last fragment alone ends the line, so it is printed even when empty.
  PrintText({}, esquerda, 0, false);
  PrintText({}, titulo, PageWidth / 2 - int(titulo.size()) / 2, false);
  PrintText({}, direita, PageWidth - int(direita.size()), true);
  ++LinesHeader;
}

void TPrintFast::imprimeCabecalhoColunas(const QString& colunas)
{
  // "Code,0;Name,010;Total,60" puts the labels at columns 0, 10 and 60. The item with no semicolon
  // after it is the last and ends the line; a label without a column goes to column 0.
  QString resto = colunas;
  while (!resto.isEmpty()) {
    const int pv = int(resto.indexOf(QLatin1Char(';')));
    const QString item = pv >= 0 ? resto.left(pv) : resto;
    const int vg = int(item.indexOf(QLatin1Char(',')));
    const QString rotulo = vg >= 0 ? item.left(vg) : item;
    const int coluna = vg >= 0 ? item.mid(vg + 1).trimmed().toInt() : 0;
    PrintText({}, rotulo, coluna, pv < 0);
    if (pv < 0) break;
    resto = resto.mid(pv + 1);
  }
}

void TPrintFast::PrintPageHeader()
{
  // The header itself never breaks its page: a page shorter than its header
  // holds the header and one line of the report.
  if (m_noCabecalho) return;
  // LineNumber is the number of the line about to be printed, from 1 to QtLines inside a page,
  // where no header is due.
  if (LineNumber >= 1 && LineNumber <= QtLines) return;
  TEstadoRelatorio& e = estado();
  // A count of 0 on a page that already has its header ends that page first; a new page from
  // BeginDoc or NewPage still has the header pending and goes straight on.
  if (LineNumber == 0) {
    if (!e.cabecalhoPendente) NewPage();
  } else if (LineNumber > QtLines) {
    NewPage();
    if (!m_noEvento) DoBeforeNewPage();
  }
  // The header lines go through PrintText, which calls back here at each line end; this flag turns
  // those calls away. Raising the count to 1 also keeps the page event from firing inside the
  // header.
  m_noCabecalho = true;
  LinesHeader = 0;
  ++LineNumber;

  const THeaderData& h = HeaderData;
  const int centroTitulo = PageWidth / 2 - int(h.Title1.size()) / 2;
  if (h.PrintDateTime) PrintText({}, m_dataHora, 0, false);
  if (h.PrintPageNumber) {
    PrintText({}, h.Title1, centroTitulo, false);
    // With PageWidth 80 the label takes columns 68 to 74 and the number columns 76 to 79, so page
    // 7 appears as "0007" at the right edge.
    PrintText({}, QStringLiteral("Página:"), PageWidth - 12, false);
    PrintText({}, QStringLiteral("%1").arg(PageNumber, 4, 10, QLatin1Char('0')), PageWidth - 4, true);
  } else {
    PrintText({}, h.Title1, centroTitulo, true);
  }
  ++LinesHeader;
  imprimeLinhaCabecalho(h.Left2, h.Title2, h.Right2);
  // The second row is printed even when empty, the third and fourth when at least one of their
  // texts is filled.
  if (!h.Left3.isEmpty() || !h.Title3.isEmpty() || !h.Right3.isEmpty()) imprimeLinhaCabecalho(h.Left3, h.Title3, h.Right3);
  if (!h.Left4.isEmpty() || !h.Title4.isEmpty() || !h.Right4.isEmpty()) imprimeLinhaCabecalho(h.Left4, h.Title4, h.Right4);
  if (!h.ColHeader1.isEmpty() || !h.ColHeader2.isEmpty() || !h.ColHeader3.isEmpty()) {
    PrintText({}, QString(), 0, true);
    ++LinesHeader;
    for (const QString* c : {&h.ColHeader1, &h.ColHeader2, &h.ColHeader3})
      if (!c->isEmpty()) {
        imprimeCabecalhoColunas(*c);
        ++LinesHeader;
      }
  }
  PrintText({}, ReplicateChar(QLatin1Char('-'), PageWidth), 0, true);
  ++LinesHeader;
  m_noCabecalho = false;
  e.cabecalhoPendente = false;
}

void TPrintFast::NewPage()
{
  TEstadoRelatorio& e = estado();
  if (PaginaSelecionada(PageNumber)) {
    // While a reprint is requested but ReprintFile is not yet running, no form feed goes out.
    if (!GerarRelatorioMemoria && !(m_reimprimir && !m_reimprimindo)) escreverSaida(e.codigos[FormFeed]);
    if (!m_reimprimir) {
      // Every page of the preview and of the kept lines has the same height.
      const bool naPreview = m_preview || Windows.PrintForWindows;
      const bool guardar = ForcarGuardarConteudo || UtilizarFastReport;
      for (; LineNumber <= QtLines; ++LineNumber) {
        if (naPreview) adicionarPreview(QString());
        if (guardar) m_conteudo.append(QString());
      }
    }
  }
  ++PageNumber;
  LineNumber = 0;
  e.cabecalhoPendente = true;
}

// ---------------------------------------------------------------- EndDoc

void TPrintFast::entregarPaginasWindows(TPFPreview* preview)
{
  // Asked before the creation, so that EndDoc frees the shared report just when this engine made
  // it.
  if (!TRPFQReport::atual()) m_criouRelatorioWindows = true;
  TRPFQReport* r = TRPFQReport::FCriaSeNecessario();
  r->Paisagem = Paisagem;
  r->Texto = preview->textoCompleto();
  r->LinhasPorPagina = QtLines;
  r->LarguraPagina = PageWidth;
  // Without a configured size, one is worked out from the printable area of A4 and the report's
  // columns and lines.
  r->TamanhoFonte = TamFonteWin > 0 ? TamFonteWin
                                    : FTamanhoFonteAjustado(int(FLayoutA4(Paisagem).paintRect(QPageLayout::Millimeter).width() * 3.7795),
                                                            int(FLayoutA4(Paisagem).paintRect(QPageLayout::Millimeter).height() * 3.7795),
                                                            PageWidth, QtLines);
  r->NomeFonte = NomeFonte.isEmpty() ? Windows.Font.family() : NomeFonte;
  r->EstiloFonte = EstiloFonte;
  if (!r->Print()) TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressora));
}

void TPrintFast::PrintThermal(const QString& nomeSaida)
{
  // The report's file goes to the port as it is (opened as a file).
  QFile arquivo(nomeSaida);
  bool ok = arquivo.open(QIODevice::ReadOnly);
  if (ok) {
    TSaidaImpressora porta;
    ok = porta.abrir(PrinterPort);
    if (ok) {
      // Closing counts as part of the printing: success is reported when fechar succeeds too, and
      // an EErro from either call ends as a plain failure.
      try {
        porta.escrever(arquivo.readAll());
        ok = porta.fechar();
      } catch (const EErro&) {
        ok = false;
      }
    }
  }
  arquivo.close();
  if (ok) TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Information"), QStringLiteral("Printed Termic"));
  else TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressora));
  // The file goes after a failure as well.
  QFile::remove(nomeSaida);
}

void TPrintFast::EndDoc()
{
  TEstadoRelatorio& e = estado();
  bool entregue = true;
  // Closed before anything below reads the output file, so that its last bytes are in it.
  if (!GerarRelatorioMemoria) entregue = e.saida.fechar();
  if (!m_reimprimir && m_filePage) m_filePage->PFecha();
  const QString nomeSaida = m_ultimaSaida;

  if ((m_preview || Windows.PrintForWindows) && m_janela) {
    TPFPreview* preview = m_janela.get();
    // In a reprint with preview, ReprintFile is still running the window and destroys it
    // afterwards, so here it is just completed and its controls enabled.
    if (m_reimprimir) {
      preview->PConcluiStatus();
      preview->habilitarControles();
      if (m_preview && UtilizarFastReport) {
        // The graphic view shows the pages just loaded.
        const QStringList linhas = preview->linhasTexto();
        TFxRelatorio* fx = preview->fxRelatorio();
        const QString dados = linhas.join(QStringLiteral("\r\n"));
        preview->SemDados = dados.trimmed().isEmpty();
        fx->setVariavel(QStringLiteral("Dados"), preview->SemDados ? QStringLiteral("''") : dados);
        fx->setVariavel(QStringLiteral("TotalLinhas"), int(linhas.size()));
        fx->setVariavel(QStringLiteral("LinhasPorPagina"), QtLines);
        fx->setVariavel(QStringLiteral("MargemSuperior"), MargemSuperior);
        preview->PRecarregaGrafico();
      }
      if (!m_preview) {
        // A saved report reprinted on paper without the preview.
        entregarPaginasWindows(preview);
        m_janela.reset();
        QFile::remove(nomeSaida);
      }
    } else {
      preview->cursorInicio();
      preview->setCaminho(nomeSaida);
      preview->setFonteDialogo(Windows.Font);
      preview->PrintFast1()->QtLines = QtLines;
      preview->VisaoWindows = WindowsStyleFlag();
      preview->EspacoLinhas = Windows.LineSpace;
      preview->Orientacao = Windows.Orientation;
      preview->LinhasPorPagina = QtLines;
      preview->LarguraPagina = PageWidth;
      if (m_preview) {
        if (UtilizarFastReport) {
          preview->Paisagem = Paisagem;
          preview->TamFonte = TamFonteWin;
          preview->NomeFonte = NomeFonte.isEmpty() ? QStringLiteral("Courier New") : NomeFonte;
          preview->EstiloFonte = EstiloFonte;
          const QString dados = m_conteudo.join(QStringLiteral("\r\n"));
          TFxRelatorio* fx = preview->fxRelatorio();
          // Text of nothing but white space counts as no data: the variable gets a pair of quotes
          // and SemDados is set.
          if (dados.trimmed().isEmpty()) {
            fx->setVariavel(QStringLiteral("Dados"), QStringLiteral("''"));
            preview->SemDados = true;
          } else {
            fx->setVariavel(QStringLiteral("Dados"), dados);
          }
          fx->setVariavel(QStringLiteral("TotalLinhas"), int(m_conteudo.size()));
          fx->setVariavel(QStringLiteral("LinhasPorPagina"), QtLines);
          fx->setVariavel(QStringLiteral("MargemSuperior"), MargemSuperior);
        }
        // The window and its output file are given up after this call returns.
        TExecutorModal::FExecuta(preview);
      } else {
        entregarPaginasWindows(preview);
      }
      m_janela.reset();
      QFile::remove(nomeSaida);
    }
  } else if (PrinterTermic && !GerarRelatorioMemoria) {
    PrintThermal(nomeSaida);
  } else if (!entregue) {
    // The bytes did not reach the printer.
    TMessageUtil::FAlerta(QString::fromUtf8(kAvisoImpressora));
  }
  // The page file has served its purpose when no output file was chosen; a chosen one stays for
  // later reprints.
  if (m_paginasTemporarias && m_filePage) m_filePage->PApaga();
  if (m_criouRelatorioWindows) {
    TRPFQReport::PLibera();
    m_criouRelatorioWindows = false;
  }
}

// ---------------------------------------------------------------- reprint

void TPrintFast::PLigaTimerReimpressao()
{
  // The timer exists just while ReprintFile runs a preview, so a call at another time does
  // nothing.
  if (!m_timer) return;
  m_timerLigado = true;
  m_timer->start();
}

void TPrintFast::ReprintFile()
{
  m_reimprimindo = true;
  if (!m_filePage) m_filePage = std::make_unique<TFilePage>();
  m_filePage->setCaminho(m_arquivoPaginas);
  if (!m_filePage->FAbreLeitura())
    TMessageUtil::FInformacao(QStringLiteral(
      "Atenção !!! Não conseguiu abrir o arquivo que permite a seleção das páginas a serem impressas. "));
  if (m_preview && m_janela) {
    // With a preview the pages load from a timer, because FExecuta below has to show the window
    // first. The preview starts the timer through PLigaTimerReimpressao, and the zero interval
    // runs ReprintPages from the event loop.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &TPrintFast::ReprintPages);
    TPFPreview* preview = m_janela.get();
    preview->esconderTexto();
    preview->setCaminho(m_ultimaSaida);
    preview->setFonteDialogo(Windows.Font);
    preview->PrintFast1()->QtLines = QtLines;
    preview->VisaoWindows = Windows.PrintForWindows;
    preview->EspacoLinhas = Windows.LineSpace;
    preview->Orientacao = Windows.Orientation;
    preview->LinhasPorPagina = QtLines;
    preview->LarguraPagina = PageWidth;
    preview->setCarregando(true);
    TExecutorModal::FExecuta(preview);
    if (m_janela) m_janela->setCarregando(false);
    m_janela.reset();
    QFile::remove(m_ultimaSaida);
  } else {
    ReprintPages();
  }
  // The reprint request holds for one run; the next report is a normal one unless SetReprint is
  // called again.
  m_reimprimindo = false;
  m_reimprimir = false;
  delete m_timer;
  m_timer = nullptr;
  m_timerLigado = false;
}

void TPrintFast::ReprintPages()
{
  if (m_preview) {
    // Lets each start of the timer load the pages once.
    if (!m_timerLigado) return;
    m_timerLigado = false;
  }
  // PageNumber keeps step with p: NewPage or the else branch adds 1, and DoBeforeNewPage restores
  // the number after the event.
  PageNumber = 1;
  const int total = m_filePage ? m_filePage->FQuantidadePaginas() : 0;
  TPFPreview* preview = m_janela.get();
  if (m_preview && preview) {
    preview->setProgressoMaximo(total);
    preview->limparTexto();
  }
  for (int p = 1; p <= total; ++p) {
    if (m_preview && preview) preview->PPaginaStatus(p);
    QString texto;
    // An unselected page is passed over without being read.
    if (PaginaSelecionada(PageNumber) && m_filePage->FLePagina(p, texto)) {
      if (!GerarRelatorioMemoria) escreverSaida(converter(texto));
      if ((m_preview || Windows.PrintForWindows) && preview) preview->adicionarTexto(texto);
      NewPage();
      DoBeforeNewPage();
    } else {
      ++PageNumber;
    }
  }
  // Reached with no pages as well, so that the output is closed and the window's controls are
  // enabled.
  EndDoc();
}

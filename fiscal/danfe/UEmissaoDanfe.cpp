/*
 * Produces the DANFE of one invoice and sends it to the screen, the printer or a PDF file.
 * FEmitirDanfe drives the run: FLerContextoDanfe gathers settings and invoice rows into a
 * TContextoDanfe, FMontarDanfe joins them with the XML file, and the resulting layout and data
 * feed a TMotorLayout. That engine is then shown or printed by the current TSaidaDanfe, or writes
 * the PDF itself. The delivery term takes the same path with its own engine, but is put out only
 * when it has lines. The output in use is a single pointer for the whole process, set by definir
 * and read by atual.
 */
#include "UEmissaoDanfe.h"
#include "UImpressaoDanfe.h"
#include "UTermoRemessa.h"
#include "commerce/payments/UDavpv.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/log/ULogArquivo.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace danfe {

namespace {

// Returns a reference to the static pointer, so definir can assign through it and atual reads the
// same one. Null stands for the standard output.
TSaidaDanfe*& edf_saida()
{
  static TSaidaDanfe* s = nullptr;
  return s;
}

// A flag column: "S" (or 1 for the integer ones) is on.
bool edf_ligado(const QString& valor)
{
  // Trimming and upper-casing come first, so " s " counts as on. Empty text is off.
  const QString v = valor.trimmed().toUpper();
  return v == QLatin1String("S") || v == QLatin1String("1");
}

// One row of a parameter table (empty without a row). A table or column the
// database lacks is an error of the run, as any other database error.
nfe::TRespostaConsulta edf_linha(TConexaoBanco* conexao, const QString& sql, const nfe::TValores& valores = {})
{
  return nfe::linha(conexao, sql, valores);
}

// Only 2 to 4 decimals are accepted, and the rest falls back to 2: "3" gives 3, "5" gives 2, and
// empty or non-numeric text gives 2 because toInt returns 0 for it.
int edf_decimais(const QString& valor)
{
  const int d = valor.trimmed().toInt();
  return d >= 2 && d <= 4 ? d : 2;
}

} // namespace

void TSaidaDanfe::visualizar(const relatorio::TMotorLayout& motor, const QString& titulo)
{
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(titulo);
  // Paper and orientation come from the engine and must be set before the dialog opens, or its
  // first pages would be laid out for the printer's default.
  impressora.setPageLayout(motor.pagina());
  QPrintPreviewDialog previa(&impressora);
  previa.setWindowTitle(QStringLiteral("Visualizar"));
  // The dialog asks for the pages again whenever the printer or page setup changes, so desenha can
  // run several times. Capturing the engine by reference holds because exec below blocks until the
  // preview is closed.
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, [&motor](QPrinter* p) { motor.desenha(p); });
  previa.showMaximized();
  previa.exec();
}

void TSaidaDanfe::imprimir(const relatorio::TMotorLayout& motor, const QString& titulo, int copias)
{
  // Each copy gets its own QPrinter and so its own print job with the complete document: 3 copies
  // of a two-page DANFE come out as three sets of two. Zero or a negative number prints nothing.
  for (int i = 0; i < copias; ++i) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(titulo);
    impressora.setPageLayout(motor.pagina());
    motor.desenha(&impressora);
  }
}

TSaidaDanfe* TSaidaDanfe::atual()
{
  // The standard output is built on the first call and lives until the program ends, so the
  // returned pointer must not be deleted.
  static TSaidaDanfe padrao;
  return edf_saida() ? edf_saida() : &padrao;
}

// Only the pointer is stored. Whoever installs an output must call this with null before
// destroying it, as atual would otherwise hand out a dangling pointer.
void TSaidaDanfe::definir(TSaidaDanfe* saida) { edf_saida() = saida; }

// codEmpresa selects the invoice and the first set of PARANFE settings, codEmpresaLogada the
// second set. For PARANFE, the invoice header and COMPLNFE, a missing row is no error: the fields
// concerned keep the values TContextoDanfe starts with.
TContextoDanfe FLerContextoDanfe(TConexaoBanco* conexao, const QString& codEmpresaLogada, const QString& codEmpresa,
                                 const QString& numNf, const QString& serie)
{
  TContextoDanfe c;
  c.numNf = numNf;
  c.decimaisPreco = edf_decimais(edf_linha(conexao, QStringLiteral("SELECT DECIMAISPRECODIGNF FROM PARAFAT")).texto);
  c.decimaisQtde = edf_decimais(edf_linha(conexao, QStringLiteral("SELECT DECIMAISQTDEDIGNF FROM PARATLM")).texto);
  const nfe::TValores filial{{QStringLiteral("PCODEMPRESA"), codEmpresa}};
  const auto p = edf_linha(conexao,
                           QStringLiteral("SELECT DANFEPAISAGEM, IMPHORASAIDA, IMPREFERENCIA, URLCONSZIVINFORMATICA, "
                                          "IMPCSTCOMOCSOSNDANFE, CAMPOLIVRE1, CAMPOLIVRE2, IMPDESCONTOITEM "
                                          "FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                           filial);
  // The indexes follow the column order of the SELECT, so a column added in the middle shifts
  // every index after it.
  if (!p.vazia) {
    c.paisagem = p.textos[0].trimmed() == QLatin1String("S");
    c.impHoraSaida = p.textos[1].trimmed() == QLatin1String("S");
    c.impReferencia = p.textos[2].trimmed() == QLatin1String("S");
    c.urlConsulta = p.textos[3];
    c.impCstComoCsosn = p.textos[4].trimmed() == QLatin1String("S");
    c.campoLivre1 = p.textos[5];
    c.campoLivre2 = p.textos[6];
    c.impDescontoItem = p.textos[7].trimmed() == QLatin1String("S");
  }
  // Settings kept per logged branch.
  const auto l = edf_linha(conexao,
                           QStringLiteral("SELECT IMPRIMETOTALITEMPAISAGEMDESC, IMPDECIMAISIPI, IMREFFABRICANTE, "
                                          "IMDESCCODANP, MOSTRARCODCLIENTEDANFE, IMPDESCONTOITEM FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                           {{QStringLiteral("PCODEMPRESA"), codEmpresaLogada}});
  if (!l.vazia) {
    // The flags of this row are not coded alike: some columns are on with "1", others with "S",
    // and IMPDECIMAISIPI accepts both through edf_ligado.
    c.impTotalItemPaisagemDesc = l.textos[0].trimmed() == QLatin1String("1");
    c.impDecimaisIpi = edf_ligado(l.textos[1]);
    c.imRefFabricante = l.textos[2].trimmed() == QLatin1String("S");
    c.imDescCodAnp = l.textos[3].trimmed() == QLatin1String("S");
    c.mostrarCodCliente = l.textos[4].trimmed() == QLatin1String("1");
    // IMPDESCONTOITEM is read twice, here for the logged branch and above for the invoice's
    // branch. The two values can differ and stay in separate fields.
    c.impDescontoItemLogada = l.textos[5].trimmed() == QLatin1String("S");
  }
  const auto tlm = edf_linha(conexao, QStringLiteral("SELECT CONCATENAR_PRODUTO_GRADE, UTILIZA_QUANTIDADE_ADICIONAL FROM PARATLM"));
  c.concatenarProdutoGrade = tlm.vazia ? QStringLiteral("0") : tlm.textos[0].trimmed();
  c.utilizaQuantidadeAdicional = !tlm.vazia && tlm.textos[1].trimmed() == QLatin1String("1");
  c.quebraLinhaDadosAdicionais =
    edf_ligado(edf_linha(conexao, QStringLiteral("SELECT QUEBRALINHADADOSADICIONAIS FROM PARANF")).texto);
  // The MVA column prints only when the company does ICMS-ST on its sales.
  c.substTribSaida = edf_linha(conexao, QStringLiteral("SELECT SUBSTRIBSAIDA FROM PARACAD")).texto.trimmed() ==
                     QLatin1String("S");

  const nfe::TValores nota{{QStringLiteral("PCODEMPRESA"), codEmpresa},
                           {QStringLiteral("PNUMNF"), numNf},
                           {QStringLiteral("PSERIE"), serie}};
  // The LEFT JOIN keeps the header when the operation has no CDOPERC row. The two OP columns then
  // come back as NULL, and the tests on them below give false.
  const auto cab = nfe::linha(conexao,
                              QStringLiteral("SELECT NF.CODCLIENTE, NF.HORASAIDA, NF.CODPRAZO, NF.CANCELADO, "
                                             "NF.VALORCTEANULACAO, OP.TPOPERACAO, OP.NOTAANULACAOFRETE, NF.CODOPER FROM NFSAIDC NF "
                                             "LEFT JOIN CDOPERC OP ON OP.CODOPER = NF.CODOPER WHERE NF.CODEMPRESA = "
                                             ":PCODEMPRESA AND NF.NUMNF = :PNUMNF AND NF.SERIE = :PSERIE"),
                              nota);
  if (!cab.vazia) {
    c.codCliente = cab.textos[0].trimmed();
    c.horaSaida = cab.textos[1].trimmed();
    c.codPrazo = cab.textos[2].trimmed();
    c.cancelado = cab.textos[3].trimmed() == QLatin1String("S");
    // An adjustment note (the purpose the NF-e generation gives the operation
    // type, without complement) or a type-C operation.
    TContextoNFe operacao;
    // Type C settles the answer alone; the purpose is worked out only for the other types, since
    // the || stops at the first true.
    c.ajusteOuC = cab.textos[5].trimmed() == QLatin1String("C") ||
                  TClassGerarXmlNfe::FFinalidadeNFe(conexao, cab.textos[7].trimmed(), QString(), operacao) ==
                    QLatin1String("3");
    // All three conditions must hold. An annulment value of 150 on a type B operation whose
    // NOTAANULACAOFRETE is "0" still gives false.
    c.anulacao = cab.valores[4].toDouble() > 0 && cab.textos[5].trimmed() == QLatin1String("B") &&
                 cab.textos[6].trimmed() == QLatin1String("1");
  }
  // Stands outside the block above, so it also runs when no header was found, with codPrazo as the
  // context starts it.
  c.descricaoPrazo = TCondpagDaoImpl(conexao).BuscarDescricao(c.codPrazo);
  TConsulta q(conexao);
  // One entry per invoice line, so a product sold on two lines appears twice. The inner join drops
  // lines whose product is not in PRODUTO, and without ORDER BY the sequence is up to the
  // database.
  nfe::abrir(q,
             QStringLiteral("SELECT P.CODPROD, P.REFERENCIA, I.QUANTIDADE_ADICIONAL FROM NFSAIDI I JOIN PRODUTO P ON "
                            "P.CODPROD = I.CODPROD WHERE I.CODEMPRESA = :PCODEMPRESA AND I.NUMNF = :PNUMNF AND "
                            "I.SERIE = :PSERIE"),
             nota);
  for (; !q.Eof(); q.Next())
    c.produtos << TProdutoNotaDanfe{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
  q.Close();
  nfe::abrir(q,
             QStringLiteral("SELECT PROTOCOLO, DATAHORAPROTOCOLO, PROTOCOLOCONTING, DATAHORACONTING, MENSAGEMSEFAZ, "
                            "CODMENSAGEMSEFAZ FROM COMPLNFE WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND "
                            "(SERIE = :PSERIE OR SERIE = :PSERIEPAD)"),
             // COMPLNFE keeps the series as the NF-e routines write it, padded to two.
             {{QStringLiteral("PCODEMPRESA"), codEmpresa},
              {QStringLiteral("PNUMNF"), numNf},
              {QStringLiteral("PSERIE"), serie},
              {QStringLiteral("PSERIEPAD"), TProcessoNFe::FSerieComplNFe(serie)}});
  // Only the first row is used, even if both spellings of the series match one. Without a row the
  // protocol fields keep their starting values.
  if (!q.IsEmpty()) {
    c.protocolo = q.Fields(0).AsString().trimmed();
    c.dataHoraProtocolo = q.Fields(1).AsDateTime();
    c.protocoloConting = q.Fields(2).AsString().trimmed();
    c.dataHoraConting = q.Fields(3).AsDateTime();
    c.mensagemSefaz = q.Fields(4).AsString();
    c.codMensagemSefaz = q.Fields(5).AsString();
  }
  q.Close();
  // Carries just what the date check below needs. While the configured date is not reached,
  // dataCreditoLoja becomes the day after hoje, so it is still ahead: with hoje on 10 May it is 11
  // May.
  TSessaoNFe sessao;
  sessao.conexao = conexao;
  sessao.codEmpresaLogada = codEmpresaLogada;
  // Payment type 21 prints only from the configured date on.
  if (!TClassGerarXmlNfe::FDataParadivEmpAlcancada(sessao, codEmpresaLogada, QStringLiteral("DATA_NT_2024.0107")))
    c.dataCreditoLoja = c.hoje.addDays(1);
  return c;
}

// The column holds the raw bytes of the image file. QImage recognises the format from the content,
// so no file type has to be stored with it.
QImage FLogoDanfe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  const QVariant v = edf_linha(conexao, QStringLiteral("SELECT LOGOTIPO FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                               {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
                       .valor;
  return QImage::fromData(v.toByteArray());
}

QString FArquivoPdfDanfeXml(TConexaoBanco* conexao, const QString& codEmpresa, const QString& arquivoXml)
{
  const QString pasta =
    nfe::texto(conexao, QStringLiteral("SELECT DIRETORIOXML FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
               {{QStringLiteral("PCODEMPRESA"), codEmpresa}})
      .trimmed();
  // The eight characters in front of ".xml" (the number in DANF<number>.xml),
  // taken from the file's own name.
  QString nome = QFileInfo(arquivoXml).fileName();
  // The suffix is cut whatever its case, so ".XML" works too. A name without it is used as it
  // stands.
  if (nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) nome.chop(4);
  // DANF00012345.xml gives 00012345.pdf. A name shorter than eight characters is taken whole,
  // because right(8) then returns all of it: DANF123.xml gives DANF123.pdf. With an empty
  // DIRETORIOXML the path is relative to the working directory.
  return QDir(QDir::fromNativeSeparators(pasta)).filePath(nome.right(8) + QStringLiteral(".pdf"));
}

// Goes through FArquivoPdfDanfeXml so that both apply one naming rule. The result matches the PDF
// written by FEmitirDanfe as long as its XML file was named DANF<number>.xml.
QString FArquivoPdfDanfe(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf)
{
  return FArquivoPdfDanfeXml(conexao, codEmpresa, QStringLiteral("DANF") + numNf.trimmed() + QStringLiteral(".xml"));
}

bool FEmitirDanfe(TConexaoBanco* conexao, const QString& codEmpresaLogada, const QString& arquivoXml,
                  const QString& codEmpresa, const QString& numNf, const QString& serie, bool imprimir, bool ajuste,
                  bool direto, int copias)
{
  try {
    TContextoDanfe c = FLerContextoDanfe(conexao, codEmpresaLogada, codEmpresa, numNf, serie);
    // These two come from the caller, not the database. They must be set before FMontarDanfe,
    // which receives the context.
    c.imprimir = imprimir;
    c.ajuste = ajuste;
    const auto envio = nfe::linha(conexao,
                                  QStringLiteral("SELECT IMPDANFEDIRETO, ENVIOPDF FROM PARANFE WHERE CODEMPRESA = "
                                                 ":PCODEMPRESA"),
                                  {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
    // The caller's `direto` can only switch direct printing on; when it is false, the branch's
    // setting decides. Without a PARANFE row both settings are off.
    const bool impDireto = direto || (!envio.vazia && envio.textos[0].trimmed() == QLatin1String("S"));
    const bool envioPdf = !envio.vazia && envio.textos[1].trimmed() == QLatin1String("S");
    const TDanfe d = FMontarDanfe(arquivoXml, c);
    // A personalised design of the older report engine cannot be read here:
    // the built-in design prints, and the log says why.
    if (const QString proprio = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DanfePersonalizado.rav"));
        QFile::exists(proprio))
      FLogArquivo()->alerta(QStringLiteral("DANFE"),
                            QStringLiteral("O desenho personalizado %1 não pode ser lido; impresso o desenho %2.")
                              .arg(proprio, d.variante));
    const QImage logo = FLogoDanfe(conexao, codEmpresa);
    const relatorio::TLayoutRelatorio layout = FLayoutDanfe(d);
    const relatorio::TDadosLayout dados = FDadosDanfe(d, logo);
    const relatorio::TMotorLayout motor(layout, dados);
    const QString titulo = QStringLiteral("Nota Fiscal Eletrônica");
    // The delivery term of agrochemical products goes with the DANFE.
    const TTermoRemessa termo = FLerTermoRemessa(conexao, codEmpresa, numNf, serie);
    const relatorio::TLayoutRelatorio layoutTermo = FLayoutTermo();
    const relatorio::TDadosLayout dadosTermo = FDadosTermo(termo);
    const relatorio::TMotorLayout motorTermo(layoutTermo, dadosTermo);
    const QString tituloTermo = QStringLiteral("TERMO DE REMESSA E RESPONSABILIDADE");
    if (imprimir) {
      // `copias` applies to the DANFE alone, and only when printing directly. With 3 copies the
      // printer gets three DANFEs and one term.
      if (impDireto) TSaidaDanfe::atual()->imprimir(motor, titulo, copias);
      else TSaidaDanfe::atual()->visualizar(motor, titulo);
      if (!termo.linhas.isEmpty()) {
        if (impDireto) TSaidaDanfe::atual()->imprimir(motorTermo, tituloTermo, 1);
        else TSaidaDanfe::atual()->visualizar(motorTermo, tituloTermo);
      }
    }
    // Does not depend on `imprimir`: with that false and ENVIOPDF "S", the file is the only
    // output. Printing comes first, so a PDF that cannot be written raises the error after the
    // paper is already out.
    if (envioPdf) {
      QString erro;
      if (!motor.gravaPdf(FArquivoPdfDanfeXml(conexao, codEmpresa, arquivoXml), &erro)) throw EErro(erro);
      if (!termo.linhas.isEmpty() &&
          !motorTermo.gravaPdf(FArquivoPdfTermo(termo.campos.value(QStringLiteral("DIRETORIOXML")), numNf), &erro))
        throw EErro(erro);
    }
    // The result is never false: a run either gets here or ends in an exception.
    return true;
  } catch (const EErro& e) {
    // Adds the prefix to the cause's own message. Only EErro is caught, so other exception types
    // pass through unchanged.
    throw EErro(QStringLiteral("Ocorreu um erro durante a emissão do DANFE:\r") + e.mensagem());
  }
}

} // namespace danfe

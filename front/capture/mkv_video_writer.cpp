// The video through FFmpeg's libraries: a Matroska file of FFV1 pictures,
// lossless and intra-only, so that every frame is the picture as the
// adapter drew it, and PCM sound, stored as it comes.
#include <cstring>

#include "front/capture/video_writer.h"
#include "front/i18n/tr.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace front {

namespace {

std::string av_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Pictures go through the FFV1 encoder and samples straight into packets; the muxer interleaves
// the two streams by their timestamps. One frame and one packet are reused throughout. A non-null
// format_ marks the writer as open, and the first libav failure sets failed_, after which pictures
// and sound are refused.
class MkvVideoWriter final : public VideoWriter {
 public:
  // A writer dropped without close() still gets its trailer here, though an error can no longer be
  // reported. After an explicit close(), format_ is null and this does nothing.
  ~MkvVideoWriter() override {
    std::string ignored;
    close(&ignored);
  }

  bool open(const std::filesystem::path& path, const VideoFormat& f, std::string* error) {
    path_ = path;
    // Releasing here resets format_ to null, so the destructor's close() does not try to flush a
    // half-opened file.
    const auto fail = [&](const std::string& why) {
      *error = tr("%s: %s", path, why);
      release();
      return false;
    };
    int r = avformat_alloc_output_context2(&format_, nullptr, "matroska", path.c_str());
    if (r < 0 || format_ == nullptr) return fail(tr("no Matroska muxer (%s)", av_text(r)));
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FFV1);
    if (codec == nullptr) return fail(tr("no FFV1 encoder in libavcodec"));
    video_stream_ = avformat_new_stream(format_, nullptr);
    audio_stream_ = avformat_new_stream(format_, nullptr);
    video_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!video_stream_ || !audio_stream_ || !video_ || !frame_ || !packet_) {
      return fail(tr("out of memory"));
    }
    video_->width = f.width;
    video_->height = f.height;
    // One tick is one frame, so a picture's pts is just its index: at 50 frames a second, pts 100
    // is 2 s.
    video_->time_base = AVRational{1, f.fps};
    video_->framerate = AVRational{f.fps, 1};
    // 0x00RRGGBB words in the host's byte order, as pc::Picture holds them.
    video_->pix_fmt = AV_PIX_FMT_0RGB32;
    // The muxer wants the codec's setup data in the file header, not in the packets; the flag has
    // to be set before the encoder opens.
    if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if ((r = avcodec_open2(video_, codec, nullptr)) < 0) return fail("FFV1: " + av_text(r));
    // Copied after avcodec_open2, which is what fills in the encoder's setup data.
    avcodec_parameters_from_context(video_stream_->codecpar, video_);
    // Only a request: avformat_write_header may choose another time base, hence the rescaling of
    // each packet before it is written.
    video_stream_->time_base = video_->time_base;
    video_stream_->avg_frame_rate = video_->framerate;

    // PCM needs no encoder: the samples are the packets.
    AVCodecParameters* a = audio_stream_->codecpar;
    a->codec_type = AVMEDIA_TYPE_AUDIO;
    a->codec_id = AV_CODEC_ID_PCM_S16LE;
    a->sample_rate = f.sample_rate;
    av_channel_layout_default(&a->ch_layout, 1);
    a->format = AV_SAMPLE_FMT_S16;
    a->bits_per_coded_sample = 16;
    a->block_align = 2;
    a->bit_rate = int64_t(f.sample_rate) * 16;
    audio_stream_->time_base = AVRational{1, f.sample_rate};
    sample_rate_ = f.sample_rate;

    frame_->format = video_->pix_fmt;
    frame_->width = f.width;
    frame_->height = f.height;
    // The buffer's size follows from the format, width and height set just above.
    if ((r = av_frame_get_buffer(frame_, 0)) < 0) return fail(av_text(r));
    if ((r = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return fail(av_text(r));
    if ((r = avformat_write_header(format_, nullptr)) < 0) return fail(av_text(r));
    return true;
  }

  bool add_frame(const pc::Picture& picture) override {
    // A picture of another size is refused without setting failed_, so later ones of the right
    // size are still taken.
    if (!ok() || picture.width != video_->width || picture.height != video_->height) return false;
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // fresh one in that case.
    if (av_frame_make_writable(frame_) < 0) return failed();
    for (int y = 0; y < picture.height; ++y) {
      // Row by row, since linesize may include padding beyond width * 4 bytes.
      std::memcpy(frame_->data[0] + ptrdiff_t(y) * frame_->linesize[0],
                  &picture.pixels[size_t(y) * size_t(picture.width)], size_t(picture.width) * 4);
    }
    frame_->pts = frames_++;
    return avcodec_send_frame(video_, frame_) >= 0 ? write_packets() : failed();
  }

  bool add_sound(const int16_t* samples, size_t count) override {
    if (!ok()) return false;
    if (count == 0) return true;
    if (av_new_packet(packet_, int(count * 2)) < 0) return failed();
    // Little-endian whatever the host's order.
    for (size_t i = 0; i < count; ++i) {
      // The low byte first: -2 is 0xFFFE and is stored as FE FF.
      packet_->data[2 * i] = uint8_t(samples[i]);
      packet_->data[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    // Sound time is counted in samples: after packets of 441 and 441 samples, the next starts at
    // 882.
    packet_->pts = packet_->dts = samples_;
    packet_->duration = int64_t(count);
    samples_ += int64_t(count);
    av_packet_rescale_ts(packet_, AVRational{1, sample_rate_}, audio_stream_->time_base);
    packet_->stream_index = audio_stream_->index;
    // The muxer takes over the packet's data and leaves packet_ blank, ready for the next use.
    return av_interleaved_write_frame(format_, packet_) >= 0 || failed();
  }

  bool close(std::string* error) override {
    if (format_ == nullptr) return true;
    bool whole = ok();
    if (whole) {
      // The encoder's last packets, then the index and the lengths.
      whole = avcodec_send_frame(video_, nullptr) >= 0 && write_packets() &&
              av_write_trailer(format_) >= 0;
    }
    // The file is closed even after a failure, hence the call before the &&; its result counts
    // because buffered bytes may only be written now. It also nulls pb, so release() does not
    // close it again.
    whole = avio_closep(&format_->pb) >= 0 && whole;
    release();
    if (!whole) *error = tr("%s: cannot be written", path_);
    return whole;
  }

 private:
  bool ok() const { return format_ != nullptr && !failed_; }
  bool failed() {
    failed_ = true;
    return false;
  }

  // Writes what the encoder has ready, which may be no packet or several. EAGAIN means it wants
  // another picture, EOF that it is drained; both end the loop normally.
  bool write_packets() {
    for (;;) {
      const int r = avcodec_receive_packet(video_, packet_);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return failed();
      av_packet_rescale_ts(packet_, video_->time_base, video_stream_->time_base);
      packet_->stream_index = video_stream_->index;
      if (av_interleaved_write_frame(format_, packet_) < 0) return failed();
    }
  }

  // Copes with a partly built writer, as the libav free calls accept null. The file is closed
  // first because freeing the context does not close pb; the streams belong to the context and go
  // with it.
  void release() {
    if (format_ != nullptr && format_->pb != nullptr) avio_closep(&format_->pb);
    avformat_free_context(format_);
    format_ = nullptr;
    avcodec_free_context(&video_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
  }

  std::filesystem::path path_;
  AVFormatContext* format_ = nullptr;
  AVStream* video_stream_ = nullptr;
  AVStream* audio_stream_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int sample_rate_ = 0;
  int64_t frames_ = 0;
  int64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace

const char* video_file_suffix() {
  return ".mkv";
}

std::unique_ptr<VideoWriter> open_video_writer(const std::filesystem::path& path,
                                               const VideoFormat& format, std::string* error) {
  auto writer = std::make_unique<MkvVideoWriter>();
  if (!writer->open(path, format, error)) return nullptr;
  return writer;
}

}  // namespace front
